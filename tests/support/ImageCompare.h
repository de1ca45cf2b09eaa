#pragma once
// Comparison of two pictures of the same size for reference-image tests: drawing back-ends
// round edges a little differently, so a few pixels may differ, never a text or a shape.

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace testsupport {

struct ImageDifference {
    std::size_t differing = 0;
    std::size_t total = 0;
    double fraction() const { return total ? double(differing) / double(total) : 1.0; }
};

// Pixels whose largest channel difference exceeds `threshold`. Works on any picture type
// with width, height and an RGBA byte vector `rgba`.
template <class Image> ImageDifference compareImages(const Image& a, const Image& b, int threshold) {
    ImageDifference d;
    d.total = std::size_t(a.width) * std::size_t(a.height);
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        d.differing = d.total;
        return d;
    }
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (worst > threshold) ++d.differing;
    }
    return d;
}

} // namespace testsupport
