#pragma once
// Reads the header of an MP4/QuickTime file without decoding it: whether it is a movie
// container at all, whether its index is whole, and the duration and picture size.

#include "media/VideoTypes.h"

#include <filesystem>
#include <string>

namespace platform::media {

struct MovieProbe {
    VideoErrorCode error = VideoErrorCode::None;
    std::string detail;
    double duration = 0;
    int width = 0;
    int height = 0;
};

MovieProbe probeMovie(const std::filesystem::path& file);

// True when the first bytes name a movie container (MP4/QuickTime, Matroska/WebM, AVI, MPEG
// program or transport stream, Ogg): a file that looks like one but fails to load is damaged
// rather than not a movie.
bool looksLikeMovie(const std::filesystem::path& file);

} // namespace platform::media
