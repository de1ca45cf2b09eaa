// The magazine journey (sessions/revista_journey.jsonl, written by hand by object path) played
// into the real executable: next, next, previous; the next and the previous chapter; a typed
// page beyond the last one (the last spread) and a typed odd page (its spread); the preview and
// the detail of a pointer area; the table of contents and one of its entries; the preview and
// the detail of a clickable area (a riddle's answer), closed again. Each moment's picture
// matches reference/revista_<moment>.png (KIV_UPDATE_GOLDEN=1 rewrites them).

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

// The app without a shell, its output dropped; its exit status (-1 when it could not start).
int runKivapp(const std::vector<std::string>& args) {
    std::string app = KIV_APP;
    std::vector<std::string> copy = args;
    std::vector<char*> argv{app.data()};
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

} // namespace

TEST(MagazineJourney, BrowsesPreviewsAndOpensDetailsByObjectPath) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("KIV_HTTP_LOOPBACK_ONLY", "1", 1);
    testsupport::TempDir work;
    struct Moment {
        int frame;
        const char* name;
    };
    const std::vector<Moment> moments{{60, "back_to_2"}, {85, "next_chapter"},  {140, "typed_99"},
                                      {170, "typed_11"}, {195, "preview"},      {215, "detail"},
                                      {265, "contents"}, {330, "area_preview"}, {355, "area_detail"}};
    std::vector<std::string> args{
        "--headless", "--fixed-step",
        "--scene",    "Revista",
        "--frames",   "390",
        "--replay",   (fs::path(KIV_E2E_DIR) / "sessions" / "revista_journey.jsonl").string(),
        "--data-dir", (work.path() / "data").string()};
    for (const Moment& m : moments) {
        args.push_back("--screenshot-at");
        args.push_back(std::to_string(m.frame) + "=" +
                       (work.path() / (std::string(m.name) + ".png")).string());
    }
    ASSERT_EQ(runKivapp(args), 0); // every element the journey names was there
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        const fs::path shot = work.path() / (std::string(m.name) + ".png");
        ASSERT_TRUE(fs::exists(shot));
        testsupport::expectMatchesReference(platform::GraphicsSystem::readPng(shot),
                                            fs::path(KIV_E2E_DIR) / "reference" /
                                                ("revista_" + std::string(m.name) + ".png"));
    }
}
