#pragma once
// A harness with one screen-sized canvas at scale 1 (1280 x 720 pixels, origin lower-left).

#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

namespace uitest {

struct UiFixture : ::testing::Test {
    platform::Harness h;
    platform::Canvas* canvas = nullptr;
    UiFixture() { canvas = &platform::ui::createCanvas("Canvas", {1280, 720}, 0.5f); }
    platform::SceneObject& root() { return canvas->sceneObject(); }
    // A rectangle with its lower-left corner at `at` (screen pixels) and the given size.
    static platform::RectTransform& place(platform::RectTransform& rt, platform::Vec2 at,
                                          platform::Vec2 size) {
        rt.anchors({0, 0}, {0, 0});
        rt.pivot({0, 0});
        rt.anchoredPosition(at);
        rt.sizeDelta(size);
        return rt;
    }
};

inline void expectRect(platform::Rect actual, platform::Rect expected, float tol = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.width, expected.width, tol);
    EXPECT_NEAR(actual.height, expected.height, tol);
}

} // namespace uitest
