#include "gfx/Renderer.h"

#include "gfx/RasterLimits.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

SDL_Renderer* sdl(void* p) { return static_cast<SDL_Renderer*>(p); }

std::uint8_t byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

SDL_BlendMode sdlBlend(BlendMode m) {
    switch (m) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// A back-end texture that outlives its renderer must not be destroyed through it.
struct NativeTexture {
    SDL_Texture* texture = nullptr;
    Uint32 format = 0;
    bool streaming = false; // re-uploaded in place (a movie's pictures)
    std::shared_ptr<bool> rendererAlive;
    ~NativeTexture() {
        if (texture && rendererAlive && *rendererAlive) SDL_DestroyTexture(texture);
    }
};

// The software renderer's fast blitters work on ARGB8888 (the usual surface format), so
// textures and the off-screen surface use it; pixels are converted once at upload.
constexpr Uint32 NativeFormat = SDL_PIXELFORMAT_ARGB8888;
// A picture without transparent pixels goes up without its alpha channel: faded by a
// constant alpha (a background fading in), it then takes SDL's fast surface-alpha blitter
// instead of the per-pixel one, several times faster on the software renderer.
constexpr Uint32 OpaqueFormat = SDL_PIXELFORMAT_RGB888;

// A picture re-uploaded again and again (a movie) keeps the surface's own format even when it
// is opaque: drawn without blending it is then a plain copy of rows, the fastest blit there is.
Uint32 formatFor(const Texture& texture, bool streaming = false) {
    return texture.opaque() && !streaming ? OpaqueFormat : NativeFormat;
}

void uploadPixels(SDL_Texture* t, Uint32 format, const Texture& texture) {
    const auto& img = texture.image();
    std::vector<std::uint8_t> converted(img.rgba.size());
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4, format,
                      converted.data(), img.width * 4);
    SDL_UpdateTexture(t, nullptr, converted.data(), img.width * 4);
}

// A texture whose pixels change again and again is converted straight into the back-end's
// copy: no buffer in between (a movie's picture is about 1 to 4 MB, 25 times a second).
bool uploadInPlace(SDL_Texture* t, Uint32 format, const Texture& texture) {
    const auto& img = texture.image();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4, format, pixels,
                      pitch);
    SDL_UnlockTexture(t);
    return true;
}

Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Whole pixels covering a clip rectangle, in the back-end's top-left coordinates (clamped
// to what an int holds).
raster::Region wholePixels(Rect c, float height) {
    auto whole = [](float v) { return int(std::clamp(v, -1e9f, 1e9f)); };
    return {whole(std::floor(c.x)), whole(std::floor(height - c.yMax())), whole(std::ceil(c.xMax())),
            whole(std::ceil(height - c.y))};
}

// Pictures are scaled smoothly on the GPU and by nearest pixel in software (several times
// faster there). Set per texture rather than through SDL's process-wide hint, so one window
// opened earlier does not change what every later off-screen renderer draws.
bool smoothScaling(void* nativeRenderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(sdl(nativeRenderer), &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

} // namespace

Renderer::Renderer(void* nativeRenderer) : _native(nativeRenderer), _alive(std::make_shared<bool>(true)) {
    if (!_native) throw std::invalid_argument("Renderer needs a back-end renderer");
    _smoothScaling = smoothScaling(_native);
    SDL_SetRenderDrawBlendMode(sdl(_native), SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() { *_alive = false; }

void Renderer::rebind(void* nativeRenderer) {
    if (!nativeRenderer) throw std::invalid_argument("Renderer needs a back-end renderer");
    if (_target) throw std::logic_error("Cannot move a renderer while it draws into a target");
    *_alive = false;
    _alive = std::make_shared<bool>(true);
    _native = nativeRenderer;
    _smoothScaling = smoothScaling(_native);
    _clips.clear();
    _clipEmpty = false;
    SDL_SetRenderDrawBlendMode(sdl(_native), SDL_BLENDMODE_BLEND);
}

int Renderer::width() const {
    if (_target) return _targetWidth;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl(_native), &w, &h);
    return w;
}

int Renderer::height() const {
    if (_target) return _targetHeight;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl(_native), &w, &h);
    return h;
}

void Renderer::clear(Color color) {
    const SDL_Color c = sdlColor(color);
    SDL_RenderSetClipRect(sdl(_native), nullptr);
    SDL_SetRenderDrawColor(sdl(_native), c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl(_native));
    applyClip();
    ++_drawCalls;
}

void* Renderer::nativeTexture(const Texture& texture) {
    auto& up = texture.upload();
    auto* existing = static_cast<NativeTexture*>(up.native.get());
    bool streaming = false;
    if (existing && up.renderer == _native && existing->rendererAlive == _alive) {
        if (up.version == texture.version()) return existing->texture;
        int w = 0, h = 0;
        SDL_QueryTexture(existing->texture, nullptr, nullptr, &w, &h);
        const bool sameShape = w == texture.width() && h == texture.height() &&
                               existing->format == formatFor(texture, existing->streaming);
        if (sameShape && existing->streaming && uploadInPlace(existing->texture, existing->format, texture)) {
            up.version = texture.version();
            return existing->texture;
        }
        // A second change of the same picture: from now on it is re-uploaded in place.
        streaming = sameShape;
    }
    const Uint32 format = formatFor(texture, streaming);
    SDL_Texture* t = SDL_CreateTexture(sdl(_native), format,
                                       streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       texture.width(), texture.height());
    if (!t) return nullptr;
    SDL_SetTextureScaleMode(t, _smoothScaling ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (!streaming || !uploadInPlace(t, format, texture)) uploadPixels(t, format, texture);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto native = std::make_shared<NativeTexture>();
    native->texture = t;
    native->format = format;
    native->streaming = streaming;
    native->rendererAlive = _alive;
    up.native = native;
    up.renderer = _native;
    up.version = texture.version();
    return t;
}

void Renderer::drawQuad(const QuadDraw& q) {
    if (skip() || q.dest.width == 0 || q.dest.height == 0 || q.tint.a <= 0) return;
    if (!q.texture) {
        if (q.rotation == 0) {
            fillRect(q.dest, q.tint);
            return;
        }
        drawQuadAsTriangles(q, {});
        return;
    }
    auto* t = static_cast<SDL_Texture*>(nativeTexture(*q.texture));
    if (!t) return;
    const int th = q.texture->height();
    Rect src = q.source;
    if (src.width <= 0 || src.height <= 0) src = {0, 0, float(q.texture->width()), float(th)};
    const SDL_Rect s{int(std::lround(src.x)), int(std::lround(float(th) - src.yMax())), int(std::lround(src.width)),
                     int(std::lround(src.height))};
    const SDL_Color c = sdlColor(q.tint);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    // Opaque pictures drawn opaque need no blending: a plain copy is several times faster
    // on the software renderer (full-screen backgrounds).
    SDL_SetTextureBlendMode(t, c.a == 255 && q.texture->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect d{q.dest.x, flipY(q.dest.yMax()), q.dest.width, q.dest.height};
    const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    const Rect bounds = _clips.empty() ? Rect{0, 0, float(width()), float(height())} : _clips.back();
    // Compared edge by edge: a width recomputed from the edges can differ in the last bit.
    const bool whole = q.dest.x >= bounds.x && q.dest.y >= bounds.y && q.dest.xMax() <= bounds.xMax() &&
                       q.dest.yMax() <= bounds.yMax();
    if (!whole) {
        const Rect visible = intersect(bounds, q.dest);
        if (q.rotation == 0 && (visible.width <= 0 || visible.height <= 0)) return;
        // A partly hidden quad: SDL's scaled blit clips in whole source pixels, so a small
        // texture stretched over a large area (a 1 x 1 fade sprite) would vanish. Draw it
        // as triangles; drawGeometry keeps them to the part that shows. A picture drawn at
        // most twice its size (a texel covers at most 2 x 2 pixels) is off by under two
        // pixels that way, so it keeps the copy: many times faster for a big background
        // partly off the screen.
        const bool nearItsSize = src.width * 2 >= q.dest.width && src.height * 2 >= q.dest.height;
        if (q.rotation != 0 || flip != 0 || !nearItsSize) {
            drawQuadAsTriangles(q, src);
            return;
        }
    }
    if (q.rotation == 0 && flip == 0) {
        SDL_RenderCopyF(sdl(_native), t, &s, &d);
    } else {
        const SDL_FPoint centre{q.pivot.x * q.dest.width, (1 - q.pivot.y) * q.dest.height};
        SDL_RenderCopyExF(sdl(_native), t, &s, &d, -double(q.rotation), &centre, SDL_RendererFlip(flip));
    }
    ++_drawCalls;
}

void Renderer::drawQuadAsTriangles(const QuadDraw& q, Rect src) {
    // Texture coordinates of the dest rectangle's edges (v = 0 at the texture's top row).
    float uLeft = 0, uRight = 0, vBottom = 0, vTop = 0;
    if (q.texture) {
        const float tw = float(q.texture->width()), th = float(q.texture->height());
        uLeft = src.x / tw;
        uRight = src.xMax() / tw;
        vBottom = (th - src.y) / th;
        vTop = (th - src.yMax()) / th;
    }
    if (q.flipX) std::swap(uLeft, uRight);
    if (q.flipY) std::swap(vBottom, vTop);
    const Vec2 pivot{q.dest.x + q.pivot.x * q.dest.width, q.dest.y + q.pivot.y * q.dest.height};
    const float rad = q.rotation * Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    auto corner = [&](float x, float y, float u, float v) {
        const Vec2 d{x - pivot.x, y - pivot.y};
        return Vertex{{pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs}, q.tint, {u, v}};
    };
    const Vertex v[4] = {corner(q.dest.x, q.dest.y, uLeft, vBottom), corner(q.dest.xMax(), q.dest.y, uRight, vBottom),
                         corner(q.dest.xMax(), q.dest.yMax(), uRight, vTop),
                         corner(q.dest.x, q.dest.yMax(), uLeft, vTop)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    drawGeometry(q.texture, v, idx);
}

void Renderer::drawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                            BlendMode blend) {
    if (skip() || vertices.empty()) return;
    if ((indices.empty() ? vertices.size() : indices.size()) % 3 != 0)
        throw std::invalid_argument("Geometry needs whole triangles");
    for (int i : indices)
        if (i < 0 || std::size_t(i) >= vertices.size()) throw std::out_of_range("Geometry index out of range");
    SDL_Texture* t = texture ? static_cast<SDL_Texture*>(nativeTexture(*texture)) : nullptr;
    if (texture && !t) return;
    // In the back-end's coordinates (y down), where its limits apply.
    std::vector<Vertex> mesh(vertices.begin(), vertices.end());
    const float h = float(height());
    for (auto& v : mesh) v.position.y = h - v.position.y;
    const raster::TexelSize texels = texture ? raster::TexelSize{texture->width(), texture->height()} : raster::TexelSize{};
    raster::Mesh fitted;
    std::span<const Vertex> use = mesh;
    std::span<const int> useIndices = indices;
    if (!raster::fits(mesh, indices, texels)) {
        fitted = raster::fit(mesh, indices, texels, drawRegion());
        if (fitted.indices.empty()) return;
        use = fitted.vertices;
        useIndices = fitted.indices;
    }
    std::vector<SDL_Vertex> v(use.size());
    // The back-end refuses a whole mesh for one texture coordinate outside 0..1.
    auto unit = [](float c) { return std::isnan(c) ? 0.0f : std::clamp(c, 0.0f, 1.0f); };
    for (std::size_t i = 0; i < use.size(); ++i) {
        v[i].position = {use[i].position.x, use[i].position.y};
        v[i].color = sdlColor(use[i].color);
        v[i].tex_coord = {unit(use[i].uv.x), unit(use[i].uv.y)};
    }
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, sdlBlend(blend));
    }
    SDL_SetRenderDrawBlendMode(sdl(_native), sdlBlend(blend));
    SDL_RenderGeometry(sdl(_native), t, v.data(), int(v.size()), useIndices.empty() ? nullptr : useIndices.data(),
                       int(useIndices.size()));
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(sdl(_native), SDL_BLENDMODE_BLEND);
    ++_drawCalls;
}

void Renderer::fillRect(Rect rect, Color color) {
    if (skip() || rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    const SDL_Color c = sdlColor(color);
    SDL_SetRenderDrawColor(sdl(_native), c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, flipY(rect.yMax()), rect.width, rect.height};
    // An opaque fill needs no blending (much faster on the software renderer).
    if (c.a == 255) SDL_SetRenderDrawBlendMode(sdl(_native), SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(sdl(_native), &r);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(sdl(_native), SDL_BLENDMODE_BLEND);
    ++_drawCalls;
}

void Renderer::drawRect(Rect rect, Color color, float thickness) {
    const float t = std::max(1.0f, std::min({thickness, rect.width / 2, rect.height / 2}));
    fillRect({rect.x, rect.y, rect.width, t}, color);
    fillRect({rect.x, rect.yMax() - t, rect.width, t}, color);
    fillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, color);
    fillRect({rect.xMax() - t, rect.y + t, t, rect.height - 2 * t}, color);
}

void Renderer::drawLine(Vec2 from, Vec2 to, Color color, float width) {
    if (skip() || color.a <= 0) return;
    if (width <= 1.0f) {
        const SDL_Color c = sdlColor(color);
        SDL_SetRenderDrawColor(sdl(_native), c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(sdl(_native), from.x, flipY(from.y), to.x, flipY(to.y));
        ++_drawCalls;
        return;
    }
    const Vec2 d = to - from;
    const float len = d.length();
    if (len <= 0) {
        fillRect({from.x - width / 2, from.y - width / 2, width, width}, color);
        return;
    }
    // A quad along the segment, extended by half the width at both ends (square caps).
    const Vec2 u = d / len, n{-u.y, u.x};
    const float hw = width / 2;
    const Vec2 a = from - u * hw, b = to + u * hw;
    const Vertex v[4] = {{a + n * hw, color, {}}, {b + n * hw, color, {}}, {b - n * hw, color, {}}, {a - n * hw, color, {}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    drawGeometry(nullptr, v, idx);
}

void Renderer::drawPolyline(std::span<const Vec2> points, Color color, float width, bool loop) {
    if (points.size() < 2) return;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) drawLine(points[i], points[i + 1], color, width);
    if (loop && points.size() > 2) drawLine(points.back(), points.front(), color, width);
}

void Renderer::pushClip(Rect rect) {
    _clips.push_back(_clips.empty() ? rect : intersect(_clips.back(), rect));
    applyClip();
}

void Renderer::popClip() {
    if (_clips.empty()) throw std::logic_error("Clip stack is empty");
    _clips.pop_back();
    applyClip();
}

std::optional<Rect> Renderer::clip() const {
    if (_clips.empty()) return std::nullopt;
    return _clips.back();
}

void Renderer::applyClip() {
    if (_clips.empty()) {
        _clipEmpty = false;
        SDL_RenderSetClipRect(sdl(_native), nullptr);
        return;
    }
    const raster::Region p = wholePixels(_clips.back(), float(height()));
    _clipEmpty = p.empty();
    if (_clipEmpty) return;
    const SDL_Rect r{p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0};
    SDL_RenderSetClipRect(sdl(_native), &r);
}

raster::Region Renderer::drawRegion() const {
    raster::Region r{0, 0, width(), height()};
    if (_clips.empty()) return r;
    const raster::Region c = wholePixels(_clips.back(), float(height()));
    return {std::max(r.x0, c.x0), std::max(r.y0, c.y0), std::min(r.x1, c.x1), std::min(r.y1, c.y1)};
}

void Renderer::beginTarget(Texture& target, Color clearColor) {
    if (_target) throw std::logic_error("Render targets do not nest");
    SDL_Texture* t = SDL_CreateTexture(sdl(_native), NativeFormat, SDL_TEXTUREACCESS_TARGET, target.width(),
                                       target.height());
    if (!t) throw std::runtime_error(std::string("Render target could not be made: ") + SDL_GetError());
    if (SDL_SetRenderTarget(sdl(_native), t) != 0) {
        SDL_DestroyTexture(t);
        throw std::runtime_error(std::string("Render target could not be used: ") + SDL_GetError());
    }
    _target = &target;
    _targetNative = t;
    _targetWidth = target.width();
    _targetHeight = target.height();
    _savedClips.swap(_clips);
    applyClip();
    clear(clearColor);
}

void Renderer::endTarget() {
    if (!_target) throw std::logic_error("No render target to end");
    PixelImage image = readPixels();
    SDL_SetRenderTarget(sdl(_native), nullptr);
    SDL_DestroyTexture(static_cast<SDL_Texture*>(_targetNative));
    Texture* target = _target;
    _target = nullptr;
    _targetNative = nullptr;
    _clips.swap(_savedClips);
    _savedClips.clear();
    applyClip();
    target->setImage(std::move(image));
}

PixelImage Renderer::readPixels() const {
    PixelImage image{width(), height(), {}};
    if (image.width <= 0 || image.height <= 0) return {};
    image.rgba.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    SDL_RenderSetClipRect(sdl(_native), nullptr);
    if (SDL_RenderReadPixels(sdl(_native), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0)
        image = {};
    const_cast<Renderer*>(this)->applyClip();
    return image;
}

} // namespace platform
