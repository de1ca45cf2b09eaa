#pragma once
// A harness with an empty scene loaded, for the game toolkit's components.

#include "core/Log.h"
#include "core/SceneObject.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

namespace games_test {

class GamesTest : public ::testing::Test {
protected:
    platform::Harness h;
    GamesTest() {
        h.scenes().registerScene("Games", [](platform::Scene&) {});
        h.loadScene("Games");
    }
    bool error(std::string_view fragment) const { return h.hasLog(platform::LogKind::Error, fragment); }
    bool warning(std::string_view fragment) const { return h.hasLog(platform::LogKind::Warning, fragment); }
};

} // namespace games_test
