/*
 * Loads TrueType families from the resources and turns text into widths, line metrics and white
 * RGBA images through SDL_ttf. A loaded family keeps its files in memory and opens one SDL_ttf
 * handle per face, size and outline on demand; measuring, metrics and rendering all fetch their
 * handle from that one place. Families are shared through a cache keyed by resolved file path, and
 * measured widths are remembered per family, while rendered images are not kept. The caches have
 * no locking, so calls must not overlap across threads.
 */
#include "ui/Font.h"

#include "core/Log.h"
#include "core/StaticResets.h"
#include "io/Resources.h"

#include <SDL_ttf.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {
std::uint64_t g_measureCalls = 0;
std::uint64_t g_renderCalls = 0;

// Fonts stay loaded for the run (a handful of files); the harness clears them between tests.
std::map<std::string, FontPtr>& cache() {
    // Runs once, on first use: it registers the reset and allocates a map that is never deleted,
    // so static destruction at exit closes no fonts.
    static auto* c = [] {
        StaticResets::add([] { Font::clearCache(); });
        return new std::map<std::string, FontPtr>();
    }();
    return *c;
}

// A failed start is not remembered, so the next uncached load tries again.
bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Console::logError(std::string("TrueType fonts unavailable: ") + TTF_GetError());
        return false;
    }
    return true;
}

// An empty file counts as a failure. For a sibling face that leaves its slot empty, which selects
// synthesis.
bool readAll(const std::filesystem::path& p, std::vector<unsigned char>& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}
} // namespace

struct Font::Impl {
    // Faces: 0 regular, 1 bold, 2 italic, 3 bold italic; empty bytes: synthesise from regular.
    std::array<std::vector<unsigned char>, 4> faces;
    // These handles read straight from the bytes in `faces`, so a face must not be changed or
    // resized once a handle on it is open.
    std::map<std::tuple<int, int, int>, TTF_Font*> open; // (face+synthetic bits, size, outline)
    std::unordered_map<std::string, float> widths;

    // The body runs before the members are destroyed, so the handles close while their bytes still
    // exist.
    ~Impl() {
        for (auto& [k, f] : open)
            TTF_CloseFont(f);
    }

    // Picks the face and the styles to synthesise. With no bold italic file, bold italic gives
    // want 3, face 0, synthetic 3 and key part 12: both styles are drawn from the regular face,
    // even if a bold file exists. With the file, face is 3 and synthetic 0.
    TTF_Font* get(int pixelSize, FontStyle style) {
        int want = (style.bold ? 1 : 0) | (style.italic ? 2 : 0);
        int face = faces[std::size_t(want)].empty() ? 0 : want;
        int synthetic = want & ~face;
        if (pixelSize < 1) pixelSize = 1;
        auto key = std::make_tuple(face | (synthetic << 2), pixelSize, style.outline);
        if (auto it = open.find(key); it != open.end()) return it->second;
        auto& bytes = faces[std::size_t(face)];
        // SDL does not copy this memory. The 1 in the next call hands the stream to SDL_ttf, which
        // frees it on failure too.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!f) {
            Console::logError(std::string("Font could not be opened: ") + TTF_GetError());
            return nullptr;
        }
        int s = TTF_STYLE_NORMAL;
        if (synthetic & 1) s |= TTF_STYLE_BOLD;
        if (synthetic & 2) s |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(f, s);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // The outline stays set on the handle, which is why it is part of the key.
        if (style.outline > 0) TTF_SetFontOutline(f, style.outline);
        open.emplace(key, f);
        return f;
    }
};

Font::Font(std::unique_ptr<Impl> impl, std::string name) : _impl(std::move(impl)), _name(std::move(name)) {}
Font::~Font() = default;

FontPtr Font::load(std::string_view resourcePath) {
    auto found = Resources::resolveResource(resourcePath, {".ttf"});
    if (!found) {
        Console::logError("Font not found: " + std::string(resourcePath));
        return nullptr;
    }
    // Keyed by the resolved file, so a path with and without ".ttf" yields the same Font.
    std::string key = found->string();
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    if (!ensureTtf()) return nullptr;
    auto impl = std::make_unique<Impl>();
    if (!readAll(*found, impl->faces[0])) {
        Console::logError("Font could not be read: " + std::string(resourcePath));
        return nullptr;
    }
    // Sibling faces by the usual names: Family-Regular / -Bold / -Italic / -BoldItalic.
    std::string stem = found->stem().string();
    std::string base = stem;
    // "LiberationSans-Bold" gives the base "LiberationSans". The requested file always fills slot
    // 0, whatever its own style, and is skipped as its own sibling.
    if (auto dash = stem.rfind('-'); dash != std::string::npos) base = stem.substr(0, dash);
    const char* suffixes[4] = {"", "-Bold", "-Italic", "-BoldItalic"};
    for (int i = 1; i < 4; ++i) {
        auto sibling = found->parent_path() / (base + suffixes[i] + found->extension().string());
        if (sibling != *found && std::filesystem::exists(sibling))
            readAll(sibling, impl->faces[std::size_t(i)]);
    }
    auto font = std::make_shared<Font>(std::move(impl), std::string(resourcePath));
    // Check that the file really is a font before handing it out.
    if (!font->_impl->get(12, {})) return nullptr;
    // Reached only after the check, so a file that failed is read again on the next load.
    cache()[key] = font;
    return font;
}

FontPtr Font::defaultFont() {
    return load(DefaultFontPath);
}

// Drops only the cache's references: a Font held elsewhere lives on, and loading its path again
// makes a second one.
void Font::clearCache() {
    cache().clear();
}

float Font::measure(std::string_view utf8, int pixelSize, FontStyle style) {
    if (utf8.empty()) return 0;
    style.outline = 0;
    std::string key;
    key.reserve(utf8.size() + 8);
    // Bold italic "abc" at 14 becomes "314|abc". The bar keeps the size apart from text that
    // starts with digits.
    key += char('0' + (style.bold ? 1 : 0) + (style.italic ? 2 : 0));
    key += std::to_string(pixelSize);
    key += '|';
    key += utf8;
    if (auto it = _impl->widths.find(key); it != _impl->widths.end()) return it->second;
    TTF_Font* f = _impl->get(pixelSize, style);
    int w = 0, h = 0;
    ++g_measureCalls;
    // SDL_ttf needs a terminated string, hence the copy. A failure is cached as width 0 as well.
    if (!f || TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) != 0) w = 0;
    if (_impl->widths.size() > 50000) _impl->widths.clear(); // bounded; refills as texts are measured
    _impl->widths.emplace(std::move(key), float(w));
    return float(w);
}

// Without a handle the line falls back to the pixel size, with no descent. SDL_ttf reports descent
// as negative, so the sign is flipped.
LineMetrics Font::metrics(int pixelSize, FontStyle style) {
    style.outline = 0;
    TTF_Font* f = _impl->get(pixelSize, style);
    if (!f) return {float(pixelSize), 0, float(pixelSize)};
    return {float(TTF_FontAscent(f)), float(-TTF_FontDescent(f)), float(TTF_FontLineSkip(f))};
}

// Unlike measure(), this keeps the outline, so the image can be wider than the measured text.
PixelImage Font::render(std::string_view utf8, int pixelSize, FontStyle style) {
    PixelImage out;
    if (utf8.empty()) return out;
    TTF_Font* f = _impl->get(pixelSize, style);
    if (!f) return out;
    ++g_renderCalls;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    // RGBA32 means R, G, B, A in byte order on any platform. The source surface is released before
    // the result is tested, so both paths free it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        // Rows are copied one by one because the pitch may exceed width * 4.
        auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
        std::copy(row, row + out.width * 4, out.rgba.begin() + std::ptrdiff_t(out.offset(0, y)));
    }
    SDL_FreeSurface(rgba);
    return out;
}

std::uint64_t Font::measureCalls() {
    return g_measureCalls;
}
std::uint64_t Font::renderCalls() {
    return g_renderCalls;
}

} // namespace platform
