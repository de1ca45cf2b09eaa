// The journey from start-up to quit and its restart (see the headless journey test) replayed
// in a real window on a virtual X server, drawn by the window's renderer instead of the
// off-screen software one. Its pictures have references of their own (reference/window_*),
// since the two renderers round edges differently.

#include "Journey.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= dirs.size()) {
        const std::size_t to = std::min(dirs.find(':', from), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(from, to - from)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        from = to + 1;
    }
    return std::nullopt;
}

// An Xvfb server of this test's own on a free display, ended with the test.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& xvfb) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{xvfb.string(), "-displayfd", fd, "-screen", "0", "1280x720x24",
                                      "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            _pid = 0;
            ::close(fds[0]);
            return;
        }
        // Xvfb writes the display's number once it takes clients.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        while (::poll(&ready, 1, 10000) > 0) {
            char c;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty()) _display = ":" + number;
    }
    ~VirtualDisplay() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& display() const { return _display; } // empty: it did not start

private:
    pid_t _pid = 0;
    std::string _display;
};

// Edges and text are rounded differently by the window's renderer from one machine's graphics
// stack to another's; a wrong screen, a movie at another position or a moved slider changes
// far more than this share of the pixels.
constexpr double WindowTolerance = 0.01;

TEST(WindowJourney, StartUpToALessonToTheSettingsAndQuitThenARestartInAWindow) {
    const auto xvfb = findProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb; scripts/deps installs it): "
                               "the journey in a window is not run";
    VirtualDisplay screen(*xvfb);
    ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", screen.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("KIV_HTTP_LOOPBACK_ONLY", "1", 1);
    // Sanitizer builds: the X client libraries and the GL driver (loaded and unloaded by SDL,
    // so their frames have no names to suppress) keep a few allocations until the process
    // ends. Our own code's leaks are what the headless runs of this journey catch.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", ((asan && *asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0").c_str(), 1);

    testsupport::TempDir work;
    const fs::path data = work.path() / "data";
    auto args = e2e::journeyArgs("start_to_quit.jsonl", e2e::StartToQuitFrames, data, work.path(),
                                 e2e::startToQuitMoments(), /*headless=*/false);
    ASSERT_EQ(e2e::runApp(args), 0);
    e2e::expectMoments(work.path(), e2e::startToQuitMoments(), "window_journey_", WindowTolerance);

    const fs::path again = work.path() / "restart";
    fs::create_directories(again);
    auto restart = e2e::journeyArgs("restart_settings.jsonl", e2e::RestartFrames, data, again, e2e::restartMoments(),
                                    /*headless=*/false);
    ASSERT_EQ(e2e::runApp(restart), 0);
    e2e::expectMoments(again, e2e::restartMoments(), "window_journey_", WindowTolerance);
}

} // namespace
