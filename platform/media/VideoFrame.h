#pragma once
// A decoded picture in memory: rows of R, G, B, unused bytes ("rgb0"), each row `stride`
// bytes, the buffer aligned to 64 bytes. `serial` changes with every new picture.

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
    std::uint64_t serial() const { return _serial; }

    // Keeps the buffer when the size is unchanged.
    void resize(int width, int height);
    void clear();
    void fill(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void touched() { ++_serial; }

private:
    struct Free {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], Free> _pixels;
    int _width = 0;
    int _height = 0;
    std::size_t _stride = 0;
    std::uint64_t _serial = 0;
};

} // namespace platform
