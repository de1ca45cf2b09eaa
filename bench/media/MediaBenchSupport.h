#pragma once
// What the media benchmarks share: CPU and memory readings, frames paced at 60 Hz on the wall
// clock, the real back-ends on a small off-screen surface, and the mpv player's own CPU time.

#include "testing/Harness.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace mediabench {

using namespace platform;
using WallClock = std::chrono::steady_clock;

inline const std::filesystem::path Media = std::filesystem::path(KIV_TEST_DATA_DIR) / "media";
inline const bool nullAudio = (setenv("ALSOFT_DRIVERS", "null", 0), true);

inline double cpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The part of cpuSeconds spent in the kernel.
inline double systemSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6;
}

inline double peakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

inline double currentRssMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Frames at 60 Hz on the wall clock, as the app runs, until `done` or the time-out.
template <class F> bool runFrames(Harness& h, F&& done, double timeoutSeconds) {
    auto next = WallClock::now();
    auto until = next + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (WallClock::now() > until) return false;
        h.step();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return true;
}

inline HarnessOptions realBackends() {
    HarnessOptions o;
    o.simulatedMedia = false;
    // A small off-screen surface: the measurement is about the movie, not the screen clears.
    o.width = 320;
    o.height = 180;
    return o;
}

// CPU seconds mpv needs for the file, or a negative value when it cannot be run.
inline double mpvCpuSeconds(const std::string& file) {
    std::string a0 = "mpv", a1 = "--vo=null", a2 = "--ao=null", a3 = "--hwdec=no", a4 = "--really-quiet";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), const_cast<char*>(file.c_str()), nullptr};
    double before = cpuSeconds(RUSAGE_CHILDREN);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "mpv", nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return cpuSeconds(RUSAGE_CHILDREN) - before;
}

} // namespace mediabench
