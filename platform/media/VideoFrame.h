#pragma once
// A decoded picture in memory: each pixel one 32-bit word 0x??RRGGBB in the machine's byte
// order (the top byte unused), the layout the drawing back-end copies without conversion; each
// row `stride` bytes, the buffer aligned to 64 bytes. `serial` changes with every new picture.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

class VideoFrame {
public:
    int width() const { return _width; }
    int height() const { return _height; }
    std::size_t stride() const { return _stride; }
    bool empty() const { return _width == 0 || _height == 0; }
    const std::uint8_t* pixels() const { return _pixels.get(); }
    std::uint8_t* pixels() { return _pixels.get(); }
    // The buffer, shared with a display that draws straight from it.
    std::shared_ptr<const std::uint8_t[]> sharedPixels() const { return _pixels; }
    std::uint64_t serial() const { return _serial; }
    // The colour of one pixel.
    void pixel(int x, int y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) const;

    // Keeps the buffer when the size is unchanged.
    void resize(int width, int height);
    void clear();
    void fill(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void touched() { ++_serial; }

private:
    std::shared_ptr<std::uint8_t[]> _pixels;
    int _width = 0;
    int _height = 0;
    std::size_t _stride = 0;
    std::uint64_t _serial = 0;
};

} // namespace platform
