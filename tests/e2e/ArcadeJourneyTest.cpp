// The arcade game played to its end from the chapter screen, replayed by object path: chapter 4's
// screen (as its button on the main interface opens it), its game (the bee's meadow, cap4game1)
// and the play button, the on-screen arrows and then the arrow keys flying the bee to a wrong flower first in
// two rows and to every right one, home to the hive, the stars on "Outro" (6 of 8 at the first
// try: two stars) and Continue back to the chapter screen, which shows them. The session is
// written by make_arcade_session.py; each key moment is a frame matching its reference picture.

#include "ReferencePicture.h"
#include "TempDir.h"
#include "gfx/GraphicsSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int runKivapp(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string app = KIV_APP;
    argv.push_back(app.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, app.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ArcadeJourney, TheBeesMeadowPlayedFromTheChapterScreenToItsStars) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("KIV_HTTP_LOOPBACK_ONLY", "1", 1);
    testsupport::TempDir work;
    struct Moment {
        int frame;
        const char* name; // reference/arcade_<name>.png
    };
    const std::vector<Moment> moments{{100, "chapter_game"}, {330, "game_start"}, {1224, "wrong_gray"},
                                      {1840, "hive"},        {2290, "outro"},     {2600, "chapter_stars"}};
    std::vector<std::string> args{"--headless", "--fixed-step", "--chapter", "4", "--simulated-media", "--seed", "11",
                                  "--frames", "2600", "--replay",
                                  (fs::path(KIV_E2E_DIR) / "sessions" / "arcade_cap4game1.jsonl").string(),
                                  "--data-dir", (work.path() / "data").string()};
    for (const Moment& m : moments) {
        args.push_back("--screenshot-at");
        args.push_back(std::to_string(m.frame) + "=" +
                       (work.path() / (std::string(m.name) + ".png")).string());
    }
    ASSERT_EQ(runKivapp(args), 0); // every recorded element was there
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        const fs::path shot = work.path() / (std::string(m.name) + ".png");
        ASSERT_TRUE(fs::exists(shot));
        testsupport::expectMatchesReference(platform::GraphicsSystem::readPng(shot),
                                            fs::path(KIV_E2E_DIR) / "reference" /
                                                ("arcade_" + std::string(m.name) + ".png"));
    }
}

} // namespace
