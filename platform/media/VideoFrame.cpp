#include "media/VideoFrame.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace platform {

void VideoFrame::Free::operator()(std::uint8_t* p) const { std::free(p); }

void VideoFrame::resize(int width, int height) {
    if (width < 0 || height < 0) throw std::invalid_argument("A video frame cannot have a negative size");
    if (width == _width && height == _height && _pixels) return;
    if (width == 0 || height == 0) {
        clear();
        return;
    }
    // Rows padded to 64 bytes keep every row aligned for the decoder's vector code.
    std::size_t stride = (std::size_t(width) * 4 + 63) / 64 * 64;
    auto* p = static_cast<std::uint8_t*>(std::aligned_alloc(64, stride * std::size_t(height)));
    if (!p) throw std::bad_alloc();
    std::memset(p, 0, stride * std::size_t(height));
    _pixels.reset(p);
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

void VideoFrame::fill(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int y = 0; y < _height; ++y) {
        std::uint8_t* row = _pixels.get() + std::size_t(y) * _stride;
        for (int x = 0; x < _width; ++x) {
            row[x * 4] = r;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = b;
            row[x * 4 + 3] = 255;
        }
    }
    ++_serial;
}

} // namespace platform
