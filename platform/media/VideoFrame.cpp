/*
 * Holds one picture in a shared, zero-filled buffer that is replaced, not resized, when the
 * dimensions change. Each new buffer, clear and fill moves the serial on, and a display compares
 * serials to decide whether to upload again. Code that writes through pixels() has to call
 * touched() for the same effect.
 */
#include "media/VideoFrame.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace platform {

void VideoFrame::resize(int width, int height) {
    if (width < 0 || height < 0) throw std::invalid_argument("A video frame cannot have a negative size");
    // Old pixels and serial both survive this return, so a same-size call alone doesn't count as a
    // new picture.
    if (width == _width && height == _height && _pixels) return;
    if (width == 0 || height == 0) {
        clear();
        return;
    }
    // Rows padded to 64 bytes keep every row aligned for the decoder's vector code.
    std::size_t stride = (std::size_t(width) * 4 + 63) / 64 * 64;
    // aligned_alloc wants a size that is a multiple of the alignment, which the padded stride
    // guarantees: width 100 needs 400 bytes and gets 448.
    auto* p = static_cast<std::uint8_t*>(std::aligned_alloc(64, stride * std::size_t(height)));
    if (!p) throw std::bad_alloc();
    std::memset(p, 0, stride * std::size_t(height));
    // A display still drawing the old picture keeps its buffer until it moves on.
    _pixels = std::shared_ptr<std::uint8_t[]>(p, [](std::uint8_t* q) { std::free(q); });
    _width = width;
    _height = height;
    _stride = stride;
    ++_serial;
}

void VideoFrame::clear() {
    _pixels.reset();
    _width = _height = 0;
    _stride = 0;
    ++_serial;
}

void VideoFrame::pixel(int x, int y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) throw std::out_of_range("No such pixel in the video frame");
    std::uint32_t px;
    std::memcpy(&px, _pixels.get() + std::size_t(y) * _stride + std::size_t(x) * 4, 4);
    r = std::uint8_t(px >> 16);
    g = std::uint8_t(px >> 8);
    b = std::uint8_t(px);
}

void VideoFrame::fill(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Red 255, green 128, blue 0 gives 0xFFFF8000.
    const std::uint32_t px = 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
    for (int y = 0; y < _height; ++y) {
        std::uint8_t* row = _pixels.get() + std::size_t(y) * _stride;
        for (int x = 0; x < _width; ++x) std::memcpy(row + x * 4, &px, 4);
    }
    ++_serial;
}

} // namespace platform
