#pragma once
// What the end-to-end tests share: running the real executable as a child process (no
// shell), and checking a replayed journey's chosen frames against stored pictures.
// KIV_APP (the executable) and KIV_E2E_DIR (this folder) come from the CMake.

#include "ReferencePicture.h"
#include "gfx/GraphicsSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

// Runs the app with this process's environment; returns its exit status (-1 when it could
// not start or did not exit by itself).
inline int runApp(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string app = KIV_APP;
    argv.push_back(app.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, app.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// No display or sound card, and the app never reaches beyond this machine.
inline void headlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("KIV_HTTP_LOOPBACK_ONLY", "1", 1);
}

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

// A replay at fixed steps from the application's first scene, at 640 x 360, writing the
// moments' pictures into `shots`.
inline std::vector<std::string> journeyArgs(const char* session, int frames, const fs::path& data,
                                            const fs::path& shots, const Moments& moments, bool headless = true) {
    std::vector<std::string> args{"--fixed-step", "--width",  "640",
                                  "--height",     "360",      "--frames",
                                  std::to_string(frames),     "--replay",
                                  (fs::path(KIV_E2E_DIR) / "sessions" / session).string(),
                                  "--data-dir",   data.string()};
    if (headless) args.insert(args.begin(), "--headless");
    for (const auto& [frame, name] : moments) {
        args.push_back("--screenshot-at");
        args.push_back(std::to_string(frame) + "=" + (shots / (name + ".png")).string());
    }
    return args;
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
