#pragma once
// The product configuration's playlists name the games' scenes (GAME and JUMPER targets); the
// start-up reports a playlist entry whose scene the application does not have. A test that
// runs with the real configuration but only some of the real scenes registers a stand-in for
// each scene the playlists name (and the difficulty selector, when a game goes through it)
// that it has not registered itself.

#include "core/SceneManager.h"
#include "io/Files.h"
#include "io/Json.h"

#include <filesystem>
#include <string>

namespace testsupport {

inline void registerPlaylistStandIns(platform::SceneManager& scenes) {
    const auto file = std::filesystem::path(KIV_SOURCE_DIR) / "assets/Resources/ProductConfig.json";
    auto config = platform::Json::parse(platform::readTextFile(file).valueOr(""));
    if (!config) return;
    for (const platform::Json& chapter : (*config)["chapters"].items())
        for (const platform::Json& action : chapter["elements"].items()) {
            const std::string type = action["type"].asString();
            const std::string target = action["target"].asString();
            // A game behind the difficulty selector needs that scene too.
            if (action["subType"].asString() == "GAME_DIFICULTY" && !scenes.isRegistered("DifficultySelector"))
                scenes.registerScene("DifficultySelector",
                                     [](platform::Scene& s) { s.createObject("DifficultySelector_root"); });
            if ((type != "GAME" && type != "JUMPER") || target.empty() || scenes.isRegistered(target)) continue;
            scenes.registerScene(target, [target](platform::Scene& s) { s.createObject(target + "_root"); });
        }
}

} // namespace testsupport
