/*
 * Keeps one verification state in a static slot, read and written by the two VideoState overloads;
 * the setter simply replaces the value.
 */
#include "interface/video/VideoDownloader.h"

#include "common/StaticSlot.h"

namespace KivUtils::Interface::Video {

namespace {
struct DownloaderStatics {
    VideoDownloader::State state = VideoDownloader::State::CEHCK_NOT_RUN;
};
DownloaderStatics& statics() {
    return Common::staticSlot<DownloaderStatics>();
}
} // namespace

VideoDownloader::State VideoDownloader::VideoState() {
    return statics().state;
}
void VideoDownloader::VideoState(State state) {
    statics().state = state;
}

} // namespace KivUtils::Interface::Video
