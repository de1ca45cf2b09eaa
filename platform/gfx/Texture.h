#pragma once
// A picture in memory: RGBA pixels kept on the CPU side (for grayscale variants, hit tests
// and screenshots) and uploaded to the drawing back-end on first use. Shared by handle.

#include "core/Math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// Decoded pixels: 4 bytes per pixel (R, G, B, A), rows top to bottom, no padding.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
    // Byte offset of pixel (x, y) with y counted from the top row.
    std::size_t offset(int x, int y) const { return (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4; }
};

class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Throws std::invalid_argument("Texture size must be positive") / ("Texture pixel buffer has the wrong size").
    static TexturePtr fromImage(PixelImage image, std::string name = {});
    // Pixels decoded from `file` (ahead, on a worker): once the back-end holds its copy they
    // are let go, and decoded from the file again only if asked for.
    static TexturePtr fromFile(PixelImage image, std::string name, std::string file);
    static TexturePtr fromPixels(int width, int height, const std::uint8_t* rgba, std::string name = {});
    // A texture of one colour, e.g. the 1 x 1 white or black pixel sprites are made from.
    static TexturePtr solid(Color color, int width = 1, int height = 1);
    // A picture whose pixels live in memory its producer shares (a movie's frames): rows of
    // 32-bit words 0x??RRGGBB in the machine's byte order (the top byte unused), `stride` bytes
    // apart. Opaque. stream() hands over each new picture, `sourceWidth` x `sourceHeight`
    // pixels (the texture's size when left out) scaled to the texture's size by nearest pixel;
    // no copy is made here: the back-end's copy is refreshed straight from that memory on the
    // next draw (the movie's only copy besides the decoder's), and image() converts on demand.
    static TexturePtr streamed(int width, int height, std::string name = {});
    void stream(std::shared_ptr<const std::uint8_t[]> pixels, std::size_t stride, int sourceWidth = 0,
                int sourceHeight = 0);
    bool isStreamed() const { return _source != nullptr; }
    // A streamed picture at the texture's size as 0xFFRRGGBB words, rows `stride` bytes apart
    // (the back-end's upload). Rows that repeat when scaling up are copied whole.
    void copyStreamed(std::uint8_t* out, std::size_t stride) const;
    // What that copy is made from, for a draw carried out later than it is asked for.
    struct StreamedPicture {
        std::shared_ptr<const std::uint8_t[]> pixels;
        std::size_t stride = 0;
        int sourceWidth = 0, sourceHeight = 0, width = 0, height = 0;
        void copyTo(std::uint8_t* out, std::size_t outStride) const; // as copyStreamed
    };
    StreamedPicture streamedPicture() const;

    // A picture from the resources folder (png or jpg, extension optional), cached by name.
    // A missing or undecodable picture logs a warning naming the path and returns null. A PNG
    // is only measured here: its pixels are decoded when first asked for (its first draw), so
    // pictures a scene keeps hidden (panels, pages not open yet) cost no memory until shown.
    static TexturePtr load(std::string_view resourcePath);
    // Decodes a picture file (any path) into RGBA; empty image and a warning on failure.
    static PixelImage decodeFile(const std::string& filePath);
    // Puts an already decoded picture into the cache under its resource path (preloading).
    static void addToCache(const std::string& resourcePath, TexturePtr texture);
    static bool isCached(const std::string& resourcePath);
    // Drops one picture from the cache (what released content asks for); its pixels go once
    // the last holder lets go. Unknown paths are ignored.
    static void release(std::string_view resourcePath);
    // Drops the cached pictures nothing else holds any more (the scene that used them has
    // gone); returns how many. With `unusedFor` > 0, only those nothing has held through
    // earlier calls spanning that many seconds of `now` (a picture shown again soon after,
    // such as the next burst of an effect, is not decoded anew).
    static std::size_t releaseUnused(double now = 0, double unusedFor = 0);
    static void clearCache();

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& name() const { return _name; }
    const PixelImage& image() const;
    // Replaces the pixels (same or new size); the back-end copy is refreshed on next draw. A
    // streamed texture becomes an ordinary one.
    void setImage(PixelImage image);
    // Lets `write` rewrite the pixels in place, the size unchanged (a movie's next picture:
    // no new buffer), for a picture the caller knows to be opaque afterwards (no scan for
    // transparency). The back-end copy is refreshed on next draw.
    void rewriteOpaqueImage(const std::function<void(PixelImage&)>& write);
    // No pixel is transparent (drawing can skip blending when the tint is opaque too).
    bool opaque() const;
    // Changes with every pixel change, and no two textures ever share one: the back-end
    // compares it with its uploaded copy, frames with the picture they drew last.
    std::uint64_t version() const { return _version; }

    // Pixels blended toward their luminance by `amount` (0 unchanged .. 1 fully gray).
    // Variants are cached per 1/32 step of the amount; the few used last are kept, so a fading
    // effect does not hold 32 copies of a large picture.
    TexturePtr grayscaleVariant(float amount);

    // Back-end side: an opaque per-renderer upload, owned by the texture.
    struct Upload {
        const void* renderer = nullptr;
        std::shared_ptr<void> native;
        std::uint64_t version = 0;
        std::uint64_t recordedIn = 0; // the recorded frame that last used it (see Renderer)
    };
    Upload& upload() const { return _upload; }
    // Back-end side, after an upload: a picture from a file needs no copy of its own besides
    // the back-end's (it is decoded again if its pixels are asked for, e.g. for a new upload).
    void releasePixels() const;
    // How many bytes of pixels releasePixels let go since the last call (the heap can give
    // them back to the system).
    static std::size_t takeReleasedBytes();
    // Its own copy of the pixels is in memory (not only the back-end's, or not decoded yet).
    bool pixelsInMemory() const { return _decoded && !_image.rgba.empty(); }

    Texture(PixelImage image, std::string name);

private:
    struct StreamedTag {};

public:
    Texture(StreamedTag, int width, int height, std::string name);
    struct FileTag {};
    // Measured only: decoded from `file` when its pixels are first asked for.
    Texture(FileTag, int width, int height, std::string name, std::string file);

private:
    void decodeFromFile() const;

    mutable PixelImage _image; // of a streamed texture: converted when asked for
    int _width = 0;
    int _height = 0;
    std::string _name;
    std::uint64_t _version;
    mutable std::string _file;   // where the pixels come from; empty for pixels made in memory
    mutable bool _decoded = true; // false: `_image` is empty until decoded from `_file`
    bool _keepPixels = false;     // asked for its pixels again and again (grey variants)
    std::shared_ptr<const std::uint8_t[]> _source;
    std::size_t _sourceStride = 0;
    int _sourceWidth = 0;
    int _sourceHeight = 0;
    mutable std::uint64_t _imageVersion = 0; // the version _image holds of a streamed texture
    mutable std::uint64_t _opaqueVersion = 0;
    mutable bool _opaque = false;
    mutable Upload _upload;
    struct Variant {
        std::uint64_t sourceVersion = 0;
        std::uint64_t lastUse = 0;
        TexturePtr texture;
    };
    std::uint64_t _variantUses = 0;
    std::map<int, Variant> _grayVariants;
};

} // namespace platform
