#pragma once
// What the end-to-end tests share: running the real executable as a child process (no
// shell), and checking a replayed journey's chosen frames against stored pictures.
// KIV_APP (the executable) and KIV_E2E_DIR (this folder) come from the CMake.

#include "AppRun.h"
#include "ReferencePicture.h"
#include "gfx/GraphicsSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// A frame of a replay and the name of its picture.
using Moments = std::vector<std::pair<int, std::string>>;

// The journey from start-up to quit and the restart after it (sessions/start_to_quit.jsonl,
// sessions/restart_settings.jsonl): see the headless test that checks them.
inline const Moments& startToQuitMoments() {
    static const Moments moments{{200, "logo"},          {400, "intro"},        {540, "interface"},
                                 {660, "chapter"},       {800, "lesson"},       {880, "lesson_paused"},
                                 {960, "next_lesson"},   {1080, "chapter_again"}, {1260, "settings"},
                                 {1320, "applied"}};
    return moments;
}
inline constexpr int StartToQuitFrames = 1500; // the close button ends it on frame 1341
inline constexpr int AfterQuitFrame = 1400;
inline const Moments& restartMoments() {
    static const Moments moments{{370, "restart_settings"}};
    return moments;
}
inline constexpr int RestartFrames = 600; // Escape ends it on frame 421
inline constexpr int AfterRestartQuitFrame = 450;

// A replay of sessions/<session> for `frames` frames on the data folder `data`, after the
// given options, writing each moment's picture into `shots`.
inline std::vector<std::string> replayArgs(std::vector<std::string> options, const std::string& session, int frames,
                                           const fs::path& data, const fs::path& shots, const Moments& moments) {
    options.insert(options.end(), {"--frames", std::to_string(frames), "--replay",
                                   (fs::path(KIV_E2E_DIR) / "sessions" / session).string(), "--data-dir",
                                   data.string()});
    for (const auto& [frame, name] : moments) {
        options.push_back("--screenshot-at");
        options.push_back(std::to_string(frame) + "=" + (shots / (name + ".png")).string());
    }
    return options;
}

// A replay at fixed steps from the application's first scene, at 640 x 360.
inline std::vector<std::string> journeyArgs(const char* session, int frames, const fs::path& data,
                                            const fs::path& shots, const Moments& moments, bool headless = true) {
    std::vector<std::string> options{"--fixed-step", "--width", "640", "--height", "360"};
    if (headless) options.insert(options.begin(), "--headless");
    return replayArgs(std::move(options), session, frames, data, shots, moments);
}

// Each moment's picture against reference/<prefix><name>.png.
inline void expectMoments(const fs::path& shots, const Moments& moments, const std::string& prefix,
                          double tolerance = 0.0002) {
    for (const auto& [frame, name] : moments) {
        SCOPED_TRACE(name);
        const fs::path shot = shots / (name + ".png");
        ASSERT_TRUE(fs::exists(shot)) << "frame " << frame << " was not reached";
        testsupport::expectMatchesReference(platform::GraphicsSystem::readPng(shot),
                                            fs::path(KIV_E2E_DIR) / "reference" / (prefix + name + ".png"), tolerance);
    }
}

} // namespace e2e
