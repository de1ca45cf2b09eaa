// A sprite with nine-slice borders: corners keep their size, edges stretch along one axis,
// the centre along both (or is left out), whatever the rectangle's size.

#include "UiTestSupport.h"

#include "gfx/GraphicsSystem.h"
#include "gfx/Sprite.h"

#include <string>

using namespace platform;

namespace {

using NineSlice = uitest::UiFixture;

// 9 x 9 pixels: red corners, green edges, a blue centre, each part 3 x 3.
SpritePtr framePicture(float pixelsPerUnit) {
    PixelImage image{9, 9, std::vector<std::uint8_t>(9 * 9 * 4)};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool edgeX = x < 3 || x > 5, edgeY = y < 3 || y > 5;
            const Color c = edgeX && edgeY ? Color::red() : (edgeX || edgeY) ? Color::green() : Color::blue();
            const std::uint8_t px[4] = {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255),
                                        std::uint8_t(c.b * 255), 255};
            std::copy(px, px + 4, &image.rgba[image.offset(x, y)]);
        }
    SpritePtr s = Sprite::create(Texture::fromImage(std::move(image)), {0.5f, 0.5f}, pixelsPerUnit);
    s->border({3, 3, 3, 3});
    return s;
}

// The colour at (x, y) from the lower-left corner, as 'r', 'g', 'b', or '.' for anything else.
char at(const PixelImage& shot, int x, int y) {
    const auto* px = &shot.rgba[shot.offset(x, shot.height - 1 - y)];
    if (px[0] > 200 && px[1] < 60 && px[2] < 60) return 'r';
    if (px[1] > 200 && px[0] < 60 && px[2] < 60) return 'g';
    if (px[2] > 200 && px[0] < 60 && px[1] < 60) return 'b';
    return '.';
}

TEST_F(NineSlice, CornersKeepTheirSizeEdgesAndCentreStretch) {
    Image& img = ui::createImage(root(), "Frame");
    img.sprite(framePicture(50)); // 2 units per picture pixel: borders of 6 units
    place(img.rectTransform(), {100, 100}, {300, 90});
    Image& hollow = ui::createImage(root(), "Hollow");
    hollow.sprite(framePicture(100)); // borders of 3 units
    hollow.fillCenter = false;
    place(hollow.rectTransform(), {500, 100}, {60, 60});
    h.step();
    const PixelImage shot = GraphicsSystem::current()->readPixels();
    // Along the bottom row of the big frame: corner, edge, corner; the corners 6 pixels wide.
    EXPECT_EQ(at(shot, 101, 102), 'r');
    EXPECT_EQ(at(shot, 104, 102), 'r');
    EXPECT_EQ(at(shot, 108, 102), 'g');
    EXPECT_EQ(at(shot, 250, 102), 'g');
    EXPECT_EQ(at(shot, 392, 102), 'g');
    EXPECT_EQ(at(shot, 397, 102), 'r');
    // The left edge and the centre.
    EXPECT_EQ(at(shot, 102, 150), 'g');
    EXPECT_EQ(at(shot, 250, 150), 'b');
    EXPECT_EQ(at(shot, 397, 187), 'r');
    // Without its centre the small frame shows what lies behind it there.
    EXPECT_EQ(at(shot, 501, 101), 'r');
    EXPECT_EQ(at(shot, 530, 101), 'g');
    EXPECT_EQ(at(shot, 530, 130), '.');
}

TEST_F(NineSlice, BordersWiderThanTheRectangleShrinkTogether) {
    Image& img = ui::createImage(root(), "Small");
    img.sprite(framePicture(50)); // borders of 6 + 6 units in a 6-unit-wide rectangle
    place(img.rectTransform(), {100, 100}, {6, 40});
    h.step();
    const PixelImage shot = GraphicsSystem::current()->readPixels();
    EXPECT_EQ(at(shot, 101, 101), 'r');
    EXPECT_EQ(at(shot, 104, 101), 'r'); // the right corner starts at half the width
    EXPECT_EQ(at(shot, 101, 120), 'g');
    EXPECT_EQ(at(shot, 108, 120), '.'); // nothing beyond the rectangle
}

// At fractional edges (a rectangle placed between pixels, borders of fractional size, as at
// every window size but the layout's own) the parts still meet: no pixel of what lies behind
// shows between them.
TEST_F(NineSlice, PartsMeetWithoutGapsAtFractionalEdges) {
    Image& img = ui::createImage(root(), "Frame");
    img.sprite(framePicture(70)); // borders of 4.29 units
    place(img.rectTransform(), {100.7f, 100.3f}, {201.3f, 90.6f});
    h.step();
    const PixelImage shot = GraphicsSystem::current()->readPixels();
    std::string row, column;
    for (int x = 102; x <= 300; ++x)
        for (int y : {102, 104, 150, 187, 189})
            if (at(shot, x, y) == '.') row += std::to_string(x) + "," + std::to_string(y) + " ";
    for (int y = 102; y <= 189; ++y)
        for (int x : {102, 104, 200, 297, 300})
            if (at(shot, x, y) == '.') column += std::to_string(x) + "," + std::to_string(y) + " ";
    EXPECT_EQ(row, "");
    EXPECT_EQ(column, "");
}

} // namespace
