/*
 * Keeps pictures as CPU-side pixels that come from memory, from a file or from a producer's shared
 * buffer, and caches loaded ones by resource path. Pixels are produced as late as possible:
 * image() decodes a file or converts a streamed buffer on demand, and releasePixels drops what the
 * file can give back. Each pixel change takes a new version number, and the converted image, the
 * opacity answer and the gray variants are compared with it to see whether they are stale. A
 * method that replaces pixels must therefore also detach the old source and renew the version.
 */
#include "gfx/Texture.h"

#include "core/Log.h"
#include "core/StaticResets.h"
#include "io/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

struct Cached {
    TexturePtr texture;
    double unusedSince = -1; // when a sweep first saw only the cache holding it; -1: in use
};

// The mutex guards the map and the unusedSince marks in it, not the textures' own lazily filled
// state. std::less<> lets find take a string_view without building a string.
struct Cache {
    std::mutex mutex;
    std::map<std::string, Cached, std::less<>> textures;
};

// The Cache object is never deleted, so its mutex can still be locked while other statics are
// being destroyed. The registered reset only empties the map, and the cache can be filled again
// afterwards.
Cache& cache() {
    static Cache* c = [] {
        auto* made = new Cache;
        StaticResets::add([made] {
            std::lock_guard lock(made->mutex);
            made->textures.clear();
        });
        return made;
    }();
    return *c;
}

void initImageDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Versions are unique across every texture, so a version names one picture for good, even
// after its texture is gone and another one took its address (frames compare them).
std::uint64_t nextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    // The first version handed out is 1, which leaves 0 free to mean "nothing yet" in
    // _imageVersion, _opaqueVersion and Upload::version.
    return ++counter;
}

// The size a PNG file's header gives (its first chunk), without decoding it; none for any
// other file or a header that does not hold together.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& file) {
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (std::memcmp(head, Signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    // PNG numbers are big-endian, so they are put together byte by byte whatever the machine's
    // order: 00 00 02 80 gives 2 * 256 + 128 = 640.
    auto word = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
               std::uint32_t(head[at + 3]);
    };
    const std::uint32_t w = word(16), h = word(20);
    // No size here is not a failure: load then decodes the whole file and takes the size from the
    // result.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return std::pair{int(w), int(h)};
}

// Pixels releasePixels let go since takeReleasedBytes last looked.
std::atomic<std::size_t> releasedBytes{0};

std::uint8_t toByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

// The size is read from _image because the parameter has already been moved from. This relies on
// _image being declared before _width and _height, as members are initialised in declaration
// order.
Texture::Texture(PixelImage image, std::string name)
    : _image(std::move(image)), _width(_image.width), _height(_image.height), _name(std::move(name)),
      _version(nextVersion()) {
    if (_image.width <= 0 || _image.height <= 0) throw std::invalid_argument("Texture size must be positive");
    if (_image.rgba.size() != std::size_t(_image.width) * std::size_t(_image.height) * 4)
        throw std::invalid_argument("Texture pixel buffer has the wrong size");
}

// There are no pixels until the first stream() call. Marking the current version as opaque keeps
// opaque() from scanning the still empty image.
Texture::Texture(StreamedTag, int width, int height, std::string name)
    : _width(width), _height(height), _name(std::move(name)), _version(nextVersion()) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Texture size must be positive");
    _opaque = true;
    _opaqueVersion = _version;
}

Texture::Texture(FileTag, int width, int height, std::string name, std::string file)
    : _width(width), _height(height), _name(std::move(name)), _version(nextVersion()), _file(std::move(file)),
      _decoded(false) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Texture size must be positive");
}

// The pixels are already there, and remembering the file is what allows releasePixels to drop them
// later.
TexturePtr Texture::fromFile(PixelImage image, std::string name, std::string file) {
    auto texture = fromImage(std::move(image), std::move(name));
    texture->_file = std::move(file);
    return texture;
}

// Fills _image without taking a new version, as these are the pixels the texture stood for all
// along and an existing upload stays valid. A failed decode has already logged its own warning, so
// only a changed size is reported here.
void Texture::decodeFromFile() const {
    _decoded = true;
    PixelImage decoded = decodeFile(_file);
    if (decoded.width == _width && decoded.height == _height) {
        _image = std::move(decoded);
        return;
    }
    // Changed or damaged since it was measured: drawn as nothing rather than half a picture.
    if (!decoded.empty())
        Console::logWarning("Picture " + _file + " changed its size since it was loaded; it is left out");
    _file.clear(); // the stand-in is all there is
    _image = {_width, _height, std::vector<std::uint8_t>(std::size_t(_width) * std::size_t(_height) * 4)};
}

void Texture::releasePixels() const {
    // Pixels go only if they can come back: without a file they would be lost, and a streamed
    // texture's _image is merely a converted copy. Gray variants set _keepPixels to avoid decoding
    // over and over.
    if (_file.empty() || !_decoded || _keepPixels || _source) return;
    releasedBytes += _image.rgba.capacity();
    _image = {};
    _decoded = false;
}

std::size_t Texture::takeReleasedBytes() {
    // Reading and zeroing in one atomic step means bytes added by another thread meanwhile are
    // counted in this call or the next, never lost.
    return releasedBytes.exchange(0);
}

TexturePtr Texture::streamed(int width, int height, std::string name) {
    return std::make_shared<Texture>(StreamedTag{}, width, height, std::move(name));
}

// Shares the producer's buffer instead of copying it, so the buffer stays alive as long as this
// texture or a StreamedPicture holds it. The texture keeps its own size: a 960 x 540 source in a
// 1920 x 1080 texture is scaled when copied.
void Texture::stream(std::shared_ptr<const std::uint8_t[]> pixels, std::size_t stride, int sourceWidth,
                     int sourceHeight) {
    if (!pixels) throw std::invalid_argument("A streamed picture needs its pixels");
    _file.clear();
    _decoded = true;
    if (sourceWidth <= 0 || sourceHeight <= 0) {
        sourceWidth = _width;
        sourceHeight = _height;
    }
    if (stride < std::size_t(sourceWidth) * 4) throw std::invalid_argument("Texture pixel buffer has the wrong size");
    _source = std::move(pixels);
    _sourceStride = stride;
    _sourceWidth = sourceWidth;
    _sourceHeight = sourceHeight;
    // The old conversion is dropped, and the new version makes image() convert again if anyone
    // asks.
    _image = {};
    _version = nextVersion();
    _opaque = true;
    _opaqueVersion = _version;
}

void Texture::copyStreamed(std::uint8_t* out, std::size_t stride) const { streamedPicture().copyTo(out, stride); }

// The returned picture shares ownership of the pixels, so a later stream() or setImage() on this
// texture cannot pull them away from a pending draw.
Texture::StreamedPicture Texture::streamedPicture() const {
    if (!_source) throw std::logic_error("Only a streamed texture is copied from its source");
    return {_source, _sourceStride, _sourceWidth, _sourceHeight, _width, _height};
}

void Texture::StreamedPicture::copyTo(std::uint8_t* out, std::size_t outStride) const {
    constexpr std::uint32_t Opaque = 0xFF000000u;
    constexpr std::uint64_t TwoOpaque = 0xFF000000FF000000ull;
    const int w = width, h = height, sw = sourceWidth, sh = sourceHeight;
    // Nearest pixel as the back-end's own scaler picks it: source = (step / 2 + i * step) >> 16
    // with step = (source << 16) / size, so a picture scaled here looks as one scaled there.
    const std::uint32_t stepX = (std::uint32_t(sw) << 16) / std::uint32_t(w);
    const std::uint32_t stepY = (std::uint32_t(sh) << 16) / std::uint32_t(h);
    const bool sameWidth = sw == w, doubleWidth = sw * 2 == w;
    // Byte offset of the source pixel for each output column, worked out once per call instead of
    // per row. Being thread_local, the buffer is reused between calls without two threads sharing
    // it.
    thread_local std::vector<std::uint32_t> columns;
    if (!sameWidth && !doubleWidth) {
        columns.resize(std::size_t(w));
        std::uint32_t pos = stepX / 2;
        for (int x = 0; x < w; ++x, pos += stepX) columns[std::size_t(x)] = (pos >> 16) * 4;
    }
    std::uint32_t posY = stepY / 2;
    int previous = -1;
    for (int y = 0; y < h; ++y, posY += stepY) {
        const int sy = int(posY >> 16);
        std::uint8_t* to = out + std::size_t(y) * outStride;
        // Rows scaled up repeat the one above: 2 source rows for 4 output rows give 0, 0, 1, 1, so
        // rows 1 and 3 are plain copies. previous starts at -1, which no row matches, so row 0
        // never reads before the buffer.
        if (sy == previous) {
            std::memcpy(to, to - outStride, std::size_t(w) * 4);
            continue;
        }
        previous = sy;
        const std::uint8_t* from = pixels.get() + std::size_t(sy) * stride;
        if (sameWidth) {
            // Four pixels at a time (a vector register): the unused byte of each becomes an
            // opaque alpha.
            using Four = std::uint32_t __attribute__((vector_size(16)));
            const Four opaque = {Opaque, Opaque, Opaque, Opaque};
            int x = 0;
            // Stops while four whole pixels remain, and the loop below takes the rest: for a width
            // of 10, pixels 0 to 7 go in two steps and 8 and 9 singly. memcpy makes no demand on
            // the alignment of either buffer.
            for (; x + 3 < w; x += 4) {
                Four four;
                std::memcpy(&four, from + x * 4, 16);
                four |= opaque;
                std::memcpy(to + x * 4, &four, 16);
            }
            for (; x < w; ++x) {
                std::uint32_t one;
                std::memcpy(&one, from + x * 4, 4);
                one |= Opaque;
                std::memcpy(to + x * 4, &one, 4);
            }
        } else if (doubleWidth) {
            // Writes each pixel twice in one 8-byte store. This agrees with the general rule,
            // where a step of half a pixel picks source x / 2, and as both halves are equal the
            // byte order does not matter.
            for (int x = 0; x < sw; ++x) {
                std::uint32_t one;
                std::memcpy(&one, from + x * 4, 4);
                const std::uint64_t two = (std::uint64_t(one) << 32 | one) | TwoOpaque;
                std::memcpy(to + x * 8, &two, 8);
            }
        } else {
            for (int x = 0; x < w; ++x) {
                std::uint32_t one;
                std::memcpy(&one, from + columns[std::size_t(x)], 4);
                one |= Opaque;
                std::memcpy(to + x * 4, &one, 4);
            }
        }
    }
}

// Returns the texture's own buffer, so the reference shows new content, or none, after stream,
// setImage or releasePixels. A streamed picture is converted once per version.
const PixelImage& Texture::image() const {
    if (!_decoded) decodeFromFile();
    if (!_source || _imageVersion == _version) return _image;
    // 0xFFRRGGBB words -> R, G, B, A bytes.
    _image = {_width, _height, std::vector<std::uint8_t>(std::size_t(_width) * std::size_t(_height) * 4)};
    copyStreamed(_image.rgba.data(), std::size_t(_width) * 4);
    for (std::size_t i = 0; i < _image.rgba.size(); i += 4) {
        // The word is read whole before its bytes are overwritten, which makes converting in place
        // possible: 0xFF112233 becomes 11, 22, 33, FF.
        std::uint32_t px;
        std::memcpy(&px, &_image.rgba[i], 4);
        _image.rgba[i] = std::uint8_t(px >> 16);
        _image.rgba[i + 1] = std::uint8_t(px >> 8);
        _image.rgba[i + 2] = std::uint8_t(px);
        _image.rgba[i + 3] = std::uint8_t(px >> 24);
    }
    _imageVersion = _version;
    return _image;
}

TexturePtr Texture::fromImage(PixelImage image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

TexturePtr Texture::fromPixels(int width, int height, const std::uint8_t* rgba, std::string name) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Texture size must be positive");
    if (!rgba) throw std::invalid_argument("Texture pixel buffer has the wrong size");
    PixelImage image{width, height, {}};
    image.rgba.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
    return fromImage(std::move(image), std::move(name));
}

TexturePtr Texture::solid(Color color, int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Texture size must be positive");
    PixelImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    const std::uint8_t px[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::memcpy(&image.rgba[i], px, 4);
    return fromImage(std::move(image), "solid");
}

// Both failures return an empty image, which callers must test with empty(). Every path frees the
// surfaces it got.
PixelImage Texture::decodeFile(const std::string& filePath) {
    initImageDecoders();
    SDL_Surface* loaded = IMG_Load(filePath.c_str());
    if (!loaded) {
        Console::logWarning("Could not decode picture " + filePath + ": " + IMG_GetError());
        return {};
    }
    // RGBA32 means the bytes R, G, B, A in memory on any machine, which is the layout PixelImage
    // needs.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Console::logWarning("Could not convert picture " + filePath + ": " + SDL_GetError());
        return {};
    }
    PixelImage image{rgba->w, rgba->h, std::vector<std::uint8_t>(std::size_t(rgba->w) * std::size_t(rgba->h) * 4)};
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while PixelImage
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[image.offset(0, y)], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// The lock is not held while searching and decoding, so other cache users need not wait for the
// disk. If two threads load the same path at once, the later one's texture takes the cache entry
// and the earlier caller keeps its own. Failures are not cached, so the next call tries again.
TexturePtr Texture::load(std::string_view resourcePath) {
    auto& c = cache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.textures.find(resourcePath); it != c.textures.end()) return it->second.texture;
    }
    auto file = Resources::resolveResource(resourcePath, {"png", "jpg", "jpeg"});
    if (!file) {
        Console::logWarning("Picture not found: " + std::string(resourcePath));
        return nullptr;
    }
    TexturePtr texture;
    if (auto size = pngSize(*file)) {
        texture = std::make_shared<Texture>(FileTag{}, size->first, size->second, std::string(resourcePath),
                                            file->string());
    } else {
        PixelImage image = decodeFile(file->string());
        if (image.empty()) return nullptr;
        texture = fromImage(std::move(image), std::string(resourcePath));
    }
    addToCache(std::string(resourcePath), texture);
    return texture;
}

// Replaces an entry already there; whoever holds the old texture keeps it. The new entry starts
// out as in use, with unusedSince at -1.
void Texture::addToCache(const std::string& resourcePath, TexturePtr texture) {
    auto& c = cache();
    std::lock_guard lock(c.mutex);
    c.textures[resourcePath] = Cached{std::move(texture)};
}

bool Texture::isCached(const std::string& resourcePath) {
    auto& c = cache();
    std::lock_guard lock(c.mutex);
    return c.textures.contains(resourcePath);
}

void Texture::release(std::string_view resourcePath) {
    auto& c = cache();
    std::lock_guard lock(c.mutex);
    if (auto it = c.textures.find(resourcePath); it != c.textures.end()) c.textures.erase(it);
}

// A use count of 1 means only the cache holds the texture. With unusedFor = 10, a sweep at 100
// sets the mark, one at 105 keeps the picture and one at 110 drops it; a sweep that finds another
// holder clears the mark. now must not be negative, because a negative mark reads as in use.
std::size_t Texture::releaseUnused(double now, double unusedFor) {
    auto& c = cache();
    std::lock_guard lock(c.mutex);
    std::size_t released = 0;
    for (auto it = c.textures.begin(); it != c.textures.end();) {
        Cached& cached = it->second;
        bool release = false;
        if (cached.texture.use_count() > 1) {
            cached.unusedSince = -1;
        } else if (unusedFor <= 0) {
            release = true;
        } else {
            if (cached.unusedSince < 0) cached.unusedSince = now;
            release = now - cached.unusedSince >= unusedFor;
        }
        if (release) {
            it = c.textures.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void Texture::clearCache() {
    auto& c = cache();
    std::lock_guard lock(c.mutex);
    c.textures.clear();
}

// Both checks come before any change, so a throw leaves the texture as it was. Clearing the file
// and source keeps image() from bringing the old pixels back, and the new version makes the
// opacity and gray variants be worked out again.
void Texture::setImage(PixelImage image) {
    if (image.width <= 0 || image.height <= 0) throw std::invalid_argument("Texture size must be positive");
    if (image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        throw std::invalid_argument("Texture pixel buffer has the wrong size");
    _image = std::move(image);
    _file.clear();
    _decoded = true;
    _width = _image.width;
    _height = _image.height;
    _source.reset();
    _sourceStride = 0;
    _version = nextVersion();
}

void Texture::rewriteOpaqueImage(const std::function<void(PixelImage&)>& write) {
    const int width = _width, height = _height;
    // Must come before the file and source are cleared, since image() needs them to fill _image.
    image(); // a streamed picture's pixels become the texture's own
    _file.clear();
    _source.reset();
    _sourceStride = 0;
    write(_image);
    if (_image.width != width || _image.height != height || _image.rgba.size() != std::size_t(width) * height * 4)
        throw std::logic_error("A picture rewritten in place must keep its size");
    _version = nextVersion();
    _opaque = true;
    _opaqueVersion = _version;
}

// The first call for a version may decode or convert the whole picture. The answer is kept by
// version, so it outlasts releasePixels without needing the pixels again.
bool Texture::opaque() const {
    if (_opaqueVersion != _version) {
        image();
        _opaque = true;
        for (std::size_t i = 3; i < _image.rgba.size(); i += 4)
            if (_image.rgba[i] != 255) {
                _opaque = false;
                break;
            }
        _opaqueVersion = _version;
    }
    return _opaque;
}

TexturePtr Texture::grayscaleVariant(float amount) {
    // Amounts are rounded to steps of 1/32: 0.5 gives bucket 16, while anything under 1/64 gives 0
    // and returns this texture itself, which must be owned by a shared_ptr.
    const int bucket = int(std::lround(std::clamp(amount, 0.0f, 1.0f) * 32.0f));
    if (bucket == 0) return shared_from_this();
    _keepPixels = true; // the variants to come are made from its pixels
    constexpr std::size_t KeptVariants = 4;
    // Makes room before the new entry goes in, so at most four variants are held. Dropping one
    // only gives up this texture's handle; a caller still drawing it keeps it alive.
    if (!_grayVariants.contains(bucket) && _grayVariants.size() >= KeptVariants) {
        auto oldest = std::min_element(_grayVariants.begin(), _grayVariants.end(),
                                       [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
        _grayVariants.erase(oldest);
    }
    auto& v = _grayVariants[bucket];
    v.lastUse = ++_variantUses;
    if (v.texture && v.sourceVersion == _version) return v.texture;
    const float t = float(bucket) / 32.0f;
    PixelImage gray = image();
    for (std::size_t i = 0; i < gray.rgba.size(); i += 4) {
        const float r = gray.rgba[i], g = gray.rgba[i + 1], b = gray.rgba[i + 2];
        // The weights add up to 1, so the results stay within a byte and gray pixels do not
        // change. Pure red (255, 0, 0) has a luminance of about 76.2, and at t = 0.5 becomes (166,
        // 38, 38); alpha is left alone.
        const float lum = 0.299f * r + 0.587f * g + 0.114f * b;
        gray.rgba[i] = std::uint8_t(std::lround(r + (lum - r) * t));
        gray.rgba[i + 1] = std::uint8_t(std::lround(g + (lum - g) * t));
        gray.rgba[i + 2] = std::uint8_t(std::lround(b + (lum - b) * t));
    }
    // An outdated variant is refilled in place, so those already holding it get the new pixels and
    // a new version.
    if (v.texture)
        v.texture->setImage(std::move(gray));
    else
        v.texture = fromImage(std::move(gray), _name + "#gray" + std::to_string(bucket));
    v.sourceVersion = _version;
    return v.texture;
}

} // namespace platform
