#include "gfx/Renderer.h"

#include "gfx/RasterLimits.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
    return texture.opaque() && !streaming && !texture.isStreamed() ? OpaqueFormat : NativeFormat;
}

void uploadPixels(SDL_Texture* t, Uint32 format, const Texture& texture) {
    if (texture.isStreamed()) {
        std::vector<std::uint8_t> words(std::size_t(texture.width()) * std::size_t(texture.height()) * 4);
        texture.copyStreamed(words.data(), std::size_t(texture.width()) * 4);
        SDL_UpdateTexture(t, nullptr, words.data(), texture.width() * 4);
        return;
    }
    const auto& img = texture.image();
    std::vector<std::uint8_t> converted(img.rgba.size());
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4, format,
                      converted.data(), img.width * 4);
    SDL_UpdateTexture(t, nullptr, converted.data(), img.width * 4);
}

// A texture whose pixels change again and again is converted straight into the back-end's
// copy: no buffer in between (a movie's picture is about 1 to 4 MB, 25 times a second).
bool uploadInPlace(SDL_Texture* t, Uint32 format, const Texture& texture) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    if (texture.isStreamed()) {
        // Its words are the back-end's ARGB8888 ones: copied with no other conversion.
        texture.copyStreamed(static_cast<std::uint8_t*>(pixels), std::size_t(pitch));
        SDL_UnlockTexture(t);
        return true;
    }
    const auto& img = texture.image();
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

// Every frame serial is unique across renderers: pictures remember the frame that drew them.
std::uint64_t nextFrameSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

} // namespace

// One back-end call with all the state it needs, in a form compared byte for byte: two
// frames with the same bytes draw the same pixels. No padding (see the assertion below).
struct Renderer::Command {
    enum Kind : std::uint8_t { Clip, NoClip, Clear, Copy, CopyEx, Geometry, Fill, Line, Stream };
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0; // of the picture uploaded into `texture`
    double angle = 0;          // CopyEx, degrees clockwise
    float f[6] = {};           // Copy, Stream: dest x, y, w, h, centre x, y; Fill: rect; Line: x1, y1, x2, y2
    int i[4] = {};             // Clip: x, y, w, h; Copy: source x, y, w, h; Stream: picture, its texture's address
    std::uint32_t first = 0, count = 0, firstIndex = 0, indexCount = 0; // Geometry: into the lists
    std::uint8_t kind = Clip;
    std::uint8_t color[4] = {}; // draw colour, or the texture's colour and alpha modulation
    std::uint8_t blend = SDL_BLENDMODE_BLEND;
    std::uint8_t flip = 0;
    std::uint8_t unused = 0;
};

struct Renderer::Commands {
    int width = 0, height = 0;
    std::vector<Command> list;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<std::shared_ptr<void>> pins; // the back-end pictures drawn, alive until carried out
    std::vector<Texture::StreamedPicture> streams; // what the Stream commands copy

    void clear() {
        list.clear();
        vertices.clear();
        indices.clear();
        pins.clear();
        streams.clear();
    }
    template <class T> static bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
    }
    bool sameAs(const Commands& o) const {
        static_assert(sizeof(Command) == 8 + 8 + 8 + 24 + 16 + 16 + 8, "Command must have no padding");
        static_assert(sizeof(SDL_Vertex) == 20, "SDL_Vertex must have no padding");
        return width == o.width && height == o.height && sameBytes(list, o.list) &&
               sameBytes(vertices, o.vertices) && sameBytes(indices, o.indices);
    }
};

Renderer::Renderer(void* nativeRenderer)
    : _native(nativeRenderer), _alive(std::make_shared<bool>(true)), _immediate(std::make_unique<Commands>()),
      _frame(std::make_unique<Commands>()) {
    if (!_native) throw std::invalid_argument("Renderer needs a back-end renderer");
    _smoothScaling = smoothScaling(_native);
    SDL_SetRenderDrawBlendMode(sdl(_native), SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() { *_alive = false; }

Renderer::Commands& Renderer::commandsForEmit() {
    return (_target || _mode == Mode::Draw) ? *_immediate : *_frame;
}

void Renderer::emit(const Command& command) {
    Commands& into = commandsForEmit();
    into.list.push_back(command);
    if (&into == _frame.get() && _mode == Mode::Record) return;
    execute(into, into.list.size() - 1);
    if (&into == _immediate.get()) into.clear();
}

void Renderer::pin(const Texture& texture) {
    if (_target || _mode == Mode::Draw) return;
    auto& up = texture.upload();
    if (up.recordedIn == _frameSerial) return;
    up.recordedIn = _frameSerial;
    _frame->pins.push_back(up.native);
}

void Renderer::execute(const Commands& commands, std::size_t from, std::size_t to) {
    SDL_Renderer* r = sdl(_native);
    for (std::size_t n = from; n < std::min(to, commands.list.size()); ++n) {
        const Command& c = commands.list[n];
        const auto blend = SDL_BlendMode(c.blend);
        switch (c.kind) {
        case Command::Clip: {
            const SDL_Rect rect{c.i[0], c.i[1], c.i[2], c.i[3]};
            SDL_RenderSetClipRect(r, &rect);
            continue;
        }
        case Command::NoClip: SDL_RenderSetClipRect(r, nullptr); continue;
        case Command::Clear:
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawColor(r, c.color[0], c.color[1], c.color[2], c.color[3]);
            SDL_RenderClear(r);
            break;
        case Command::Copy:
        case Command::CopyEx: {
            SDL_SetTextureColorMod(c.texture, c.color[0], c.color[1], c.color[2]);
            SDL_SetTextureAlphaMod(c.texture, c.color[3]);
            SDL_SetTextureBlendMode(c.texture, blend);
            const SDL_Rect s{c.i[0], c.i[1], c.i[2], c.i[3]};
            const SDL_FRect d{c.f[0], c.f[1], c.f[2], c.f[3]};
            if (c.kind == Command::Copy) {
                SDL_RenderCopyF(r, c.texture, &s, &d);
            } else {
                const SDL_FPoint centre{c.f[4], c.f[5]};
                SDL_RenderCopyExF(r, c.texture, &s, &d, c.angle, &centre, SDL_RendererFlip(c.flip));
            }
            break;
        }
        case Command::Geometry:
            if (c.texture) {
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                SDL_SetTextureBlendMode(c.texture, blend);
            }
            SDL_SetRenderDrawBlendMode(r, blend);
            SDL_RenderGeometry(r, c.texture, commands.vertices.data() + c.first, int(c.count),
                               c.indexCount ? commands.indices.data() + c.firstIndex : nullptr,
                               int(c.indexCount));
            if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            break;
        case Command::Fill: {
            SDL_SetRenderDrawColor(r, c.color[0], c.color[1], c.color[2], c.color[3]);
            const SDL_FRect rect{c.f[0], c.f[1], c.f[2], c.f[3]};
            SDL_SetRenderDrawBlendMode(r, blend);
            SDL_RenderFillRectF(r, &rect);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            break;
        }
        case Command::Line:
            SDL_SetRenderDrawColor(r, c.color[0], c.color[1], c.color[2], c.color[3]);
            SDL_RenderDrawLineF(r, c.f[0], c.f[1], c.f[2], c.f[3]);
            break;
        case Command::Stream: {
            // What was asked for before lands first; then the picture's one copy, onto the output.
            SDL_RenderFlush(r);
            auto* out = static_cast<SDL_Surface*>(_output);
            if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) break;
            auto* at = static_cast<std::uint8_t*>(out->pixels) + std::size_t(c.f[1]) * std::size_t(out->pitch) +
                       std::size_t(c.f[0]) * 4;
            commands.streams[std::size_t(c.i[0])].copyTo(at, std::size_t(out->pitch));
            if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
            break;
        }
        }
        ++_drawCalls;
        ++_totalDrawCalls;
    }
}

void Renderer::beginRecording() {
    if (_mode != Mode::Draw) _last.reset(); // a frame that never ended: draw the next one whole
    _frame->clear();
    _frame->width = width();
    _frame->height = height();
    _frameSerial = nextFrameSerial();
    _mode = Mode::Record;
    applyClip(); // the back-end's clip state is part of the frame
}

bool Renderer::endRecording(bool force) {
    if (_mode == Mode::Draw) throw std::logic_error("No frame is being recorded");
    const bool drawn = _mode == Mode::RecordAndDraw;
    const bool same = !drawn && !force && _last && _frame->sameAs(*_last);
    if (!drawn && !same) execute(*_frame, firstShown(*_frame));
    _mode = Mode::Draw;
    if (!_last) _last = std::make_unique<Commands>();
    std::swap(_frame, _last); // what is on the output now
    _frame->clear();
    return !same;
}

std::size_t Renderer::firstShown(const Commands& commands) {
    const float w = float(commands.width), h = float(commands.height);
    // Whole pixels only: the back-end's conversion of the edges then loses nothing.
    auto whole = [](const float* f) {
        return std::floor(f[0]) == f[0] && std::floor(f[1]) == f[1] && std::floor(f[2]) == f[2] &&
               std::floor(f[3]) == f[3];
    };
    auto coversOutput = [&](const float* f) {
        return whole(f) && f[0] <= 0 && f[1] <= 0 && f[0] + f[2] >= w && f[1] + f[3] >= h;
    };
    constexpr std::size_t None = std::size_t(-1);
    std::size_t start = 0, clipAt = None, startClip = None;
    bool narrowed = false; // a clip leaves part of the output out
    for (std::size_t n = 0; n < commands.list.size(); ++n) {
        const Command& c = commands.list[n];
        bool covers = false;
        switch (c.kind) {
        case Command::Clip:
            narrowed = !(c.i[0] <= 0 && c.i[1] <= 0 && float(c.i[0] + c.i[2]) >= w && float(c.i[1] + c.i[3]) >= h);
            clipAt = n;
            break;
        case Command::NoClip:
            narrowed = false;
            clipAt = n;
            break;
        case Command::Clear: // clears the clip too
            narrowed = false;
            clipAt = None;
            covers = true;
            break;
        case Command::Copy: {
            if (c.blend != SDL_BLENDMODE_NONE || narrowed || !coversOutput(c.f)) break;
            // A source partly outside the picture would shrink what is drawn.
            int tw = 0, th = 0;
            SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
            covers = c.i[0] >= 0 && c.i[1] >= 0 && c.i[2] > 0 && c.i[3] > 0 && c.i[0] + c.i[2] <= tw &&
                     c.i[1] + c.i[3] <= th;
            break;
        }
        case Command::Fill: covers = c.blend == SDL_BLENDMODE_NONE && !narrowed && coversOutput(c.f); break;
        case Command::Stream: covers = !narrowed && coversOutput(c.f); break;
        default: break;
        }
        if (covers) {
            start = n;
            startClip = c.kind == Command::Clear ? None : clipAt;
        }
    }
    if (startClip != None) execute(commands, startClip, startClip + 1);
    return start;
}

void Renderer::startDrawing() {
    if (_mode != Mode::Record) return;
    execute(*_frame, 0);
    _mode = Mode::RecordAndDraw;
}

void Renderer::rebind(void* nativeRenderer) {
    if (!nativeRenderer) throw std::invalid_argument("Renderer needs a back-end renderer");
    if (_target) throw std::logic_error("Cannot move a renderer while it draws into a target");
    if (_mode != Mode::Draw) throw std::logic_error("Cannot move a renderer while it records a frame");
    *_alive = false;
    _alive = std::make_shared<bool>(true);
    _native = nativeRenderer;
    _last.reset(); // a new output: the next frame draws whole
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

namespace {
void setColor(std::uint8_t (&out)[4], SDL_Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}
} // namespace

void Renderer::clear(Color color) {
    Command c;
    c.kind = Command::Clear;
    setColor(c.color, sdlColor(color));
    emit(c);
    applyClip();
}

void* Renderer::nativeTexture(const Texture& texture) {
    auto& up = texture.upload();
    // The recorded frame drew this picture's earlier pixels: carry that out before they go.
    if (_mode == Mode::Record && up.recordedIn == _frameSerial && up.version != texture.version())
        startDrawing();
    auto* existing = static_cast<NativeTexture*>(up.native.get());
    // A streamed picture changes all the time: re-uploaded in place from its first upload on.
    bool streaming = texture.isStreamed();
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
        streaming = streaming || sameShape;
    }
    const Uint32 format = formatFor(texture, streaming);
    SDL_Texture* t = SDL_CreateTexture(sdl(_native), format,
                                       streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       texture.width(), texture.height());
    if (!t) return nullptr;
    SDL_SetTextureScaleMode(t, _smoothScaling ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (!streaming || !uploadInPlace(t, format, texture)) uploadPixels(t, format, texture);
    if (!streaming) texture.releasePixels();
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

void Renderer::outputSurface(void* surface) {
    auto* out = static_cast<SDL_Surface*>(surface);
    // Only the words the streamed pictures are made of (the top byte is not shown).
    const bool fits = out && (out->format->format == SDL_PIXELFORMAT_ARGB8888 || out->format->format == SDL_PIXELFORMAT_RGB888);
    _output = fits ? out : nullptr;
}

bool Renderer::streamOnto(const QuadDraw& q) {
    const Texture& texture = *q.texture;
    if (!_output || _target || !texture.isStreamed() || q.rotation != 0 || q.flipX || q.flipY) return false;
    const SDL_Color tint = sdlColor(q.tint);
    if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) return false;
    const float w = float(texture.width()), h = float(texture.height());
    if (q.source.width > 0 && q.source.height > 0 && (q.source.x != 0 || q.source.y != 0 || q.source.width != w || q.source.height != h))
        return false;
    // At its own size, on whole pixels, inside the clip and the output.
    const Rect bounds = _clips.empty() ? Rect{0, 0, float(width()), float(height())} : _clips.back();
    const Rect& d = q.dest;
    if (d.width != w || d.height != h || std::floor(d.x) != d.x || std::floor(d.y) != d.y || d.x < bounds.x ||
        d.y < bounds.y || d.xMax() > bounds.xMax() || d.yMax() > bounds.yMax() || d.x < 0 || d.y < 0 ||
        d.xMax() > float(width()) || d.yMax() > float(height()))
        return false;
    Commands& into = commandsForEmit();
    Command cmd;
    cmd.kind = Command::Stream;
    cmd.version = texture.version();
    cmd.blend = SDL_BLENDMODE_NONE;
    cmd.f[0] = d.x;
    cmd.f[1] = flipY(d.yMax());
    cmd.f[2] = w;
    cmd.f[3] = h;
    cmd.i[0] = int(into.streams.size());
    const auto id = reinterpret_cast<std::uintptr_t>(&texture);
    cmd.i[1] = int(std::uint32_t(id));
    cmd.i[2] = int(std::uint32_t(std::uint64_t(id) >> 32));
    into.streams.push_back(texture.streamedPicture());
    emit(cmd);
    return true;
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
    if (streamOnto(q)) return;
    auto* t = static_cast<SDL_Texture*>(nativeTexture(*q.texture));
    if (!t) return;
    const int th = q.texture->height();
    Rect src = q.source;
    if (src.width <= 0 || src.height <= 0) src = {0, 0, float(q.texture->width()), float(th)};
    const SDL_Rect s{int(std::lround(src.x)), int(std::lround(float(th) - src.yMax())), int(std::lround(src.width)),
                     int(std::lround(src.height))};
    const SDL_Color c = sdlColor(q.tint);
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
    Command cmd;
    cmd.kind = q.rotation == 0 && flip == 0 ? Command::Copy : Command::CopyEx;
    cmd.texture = t;
    cmd.version = q.texture->version();
    setColor(cmd.color, c);
    // Opaque pictures drawn opaque need no blending: a plain copy is several times faster
    // on the software renderer (full-screen backgrounds).
    cmd.blend = std::uint8_t(c.a == 255 && q.texture->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    cmd.i[0] = s.x;
    cmd.i[1] = s.y;
    cmd.i[2] = s.w;
    cmd.i[3] = s.h;
    cmd.f[0] = d.x;
    cmd.f[1] = d.y;
    cmd.f[2] = d.w;
    cmd.f[3] = d.h;
    if (cmd.kind == Command::CopyEx) {
        cmd.f[4] = q.pivot.x * q.dest.width;
        cmd.f[5] = (1 - q.pivot.y) * q.dest.height;
        cmd.angle = -double(q.rotation);
        cmd.flip = std::uint8_t(flip);
    }
    pin(*q.texture);
    emit(cmd);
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
    Commands& into = commandsForEmit();
    Command cmd;
    cmd.kind = Command::Geometry;
    cmd.texture = t;
    cmd.version = texture ? texture->version() : 0;
    cmd.blend = std::uint8_t(sdlBlend(blend));
    cmd.first = std::uint32_t(into.vertices.size());
    cmd.count = std::uint32_t(use.size());
    cmd.firstIndex = std::uint32_t(into.indices.size());
    cmd.indexCount = std::uint32_t(useIndices.size());
    // The back-end refuses a whole mesh for one texture coordinate outside 0..1.
    auto unit = [](float c) { return std::isnan(c) ? 0.0f : std::clamp(c, 0.0f, 1.0f); };
    for (const Vertex& from : use) {
        SDL_Vertex v;
        std::memset(&v, 0, sizeof v);
        v.position = {from.position.x, from.position.y};
        v.color = sdlColor(from.color);
        v.tex_coord = {unit(from.uv.x), unit(from.uv.y)};
        into.vertices.push_back(v);
    }
    into.indices.insert(into.indices.end(), useIndices.begin(), useIndices.end());
    if (texture) pin(*texture);
    emit(cmd);
}

void Renderer::fillRect(Rect rect, Color color) {
    if (skip() || rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    const SDL_Color c = sdlColor(color);
    Command cmd;
    cmd.kind = Command::Fill;
    setColor(cmd.color, c);
    cmd.f[0] = rect.x;
    cmd.f[1] = flipY(rect.yMax());
    cmd.f[2] = rect.width;
    cmd.f[3] = rect.height;
    // An opaque fill needs no blending (much faster on the software renderer).
    cmd.blend = std::uint8_t(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    emit(cmd);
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
        Command cmd;
        cmd.kind = Command::Line;
        setColor(cmd.color, sdlColor(color));
        cmd.f[0] = from.x;
        cmd.f[1] = flipY(from.y);
        cmd.f[2] = to.x;
        cmd.f[3] = flipY(to.y);
        emit(cmd);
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
    Command cmd;
    if (_clips.empty()) {
        _clipEmpty = false;
        cmd.kind = Command::NoClip;
        emit(cmd);
        return;
    }
    const raster::Region p = wholePixels(_clips.back(), float(height()));
    _clipEmpty = p.empty();
    if (_clipEmpty) return;
    cmd.kind = Command::Clip;
    cmd.i[0] = p.x0;
    cmd.i[1] = p.y0;
    cmd.i[2] = p.x1 - p.x0;
    cmd.i[3] = p.y1 - p.y0;
    emit(cmd);
}

raster::Region Renderer::drawRegion() const {
    raster::Region r{0, 0, width(), height()};
    if (_clips.empty()) return r;
    const raster::Region c = wholePixels(_clips.back(), float(height()));
    return {std::max(r.x0, c.x0), std::max(r.y0, c.y0), std::min(r.x1, c.x1), std::min(r.y1, c.y1)};
}

void Renderer::beginTarget(Texture& target, Color clearColor) {
    if (_target) throw std::logic_error("Render targets do not nest");
    startDrawing(); // the frame's commands go to the output, not into the target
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
    const_cast<Renderer*>(this)->startDrawing();
    SDL_RenderSetClipRect(sdl(_native), nullptr);
    if (SDL_RenderReadPixels(sdl(_native), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0)
        image = {};
    const_cast<Renderer*>(this)->applyClip();
    return image;
}

} // namespace platform
