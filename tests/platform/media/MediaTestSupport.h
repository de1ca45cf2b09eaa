#pragma once
// Shared pieces of the media tests: the generated media files, an assets folder holding
// them as resources, and bounded waits for the real back-ends' own threads.

#include "TempDir.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace mediatest {

inline std::filesystem::path dataFile(const char* name) {
    return std::filesystem::path(KIV_TEST_DATA_DIR) / "media" / name;
}

// Resources/Sounds/<files> and StreamingAssets/<movies>, copied from tests/data/media.
class MediaAssets {
public:
    MediaAssets() {
        namespace fs = std::filesystem;
        fs::create_directories(sounds());
        fs::create_directories(streaming());
        for (const char* f : {"tone_1s.wav", "tone_2s.ogg", "tone_1_5s.flac", "broken.wav", "broken.ogg"})
            fs::copy_file(dataFile(f), sounds() / f);
        for (const char* f : {"tone_3s_320x180.mp4", "truncated.mp4", "not_a_movie.mp4"})
            fs::copy_file(dataFile(f), streaming() / f);
    }
    std::filesystem::path root() const { return _dir.path(); }
    std::filesystem::path sounds() const { return _dir.path() / "Resources" / "Sounds"; }
    std::filesystem::path streaming() const { return _dir.path() / "StreamingAssets"; }

private:
    testsupport::TempDir _dir;
};

// Runs `tick` until `done` holds or the time-out passes (real time: for the real back-ends'
// threads). Returns whether it held.
inline bool waitFor(const std::function<bool()>& done, const std::function<void()>& tick = {},
                    std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        if (tick) tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace mediatest
