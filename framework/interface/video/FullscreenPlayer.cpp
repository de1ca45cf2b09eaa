#include "interface/video/FullscreenPlayer.h"

#include "common/StaticSlot.h"

namespace KivUtils::Interface::Video {

namespace {
struct PlayerFlags {
    bool repeatedFail = false;
    bool retryAfterFail = false;
};
PlayerFlags& flags() { return Common::staticSlot<PlayerFlags>(); }
} // namespace

bool FullscreenPlayer::VideoPlayerRepeatedFail() { return flags().repeatedFail; }
void FullscreenPlayer::VideoPlayerRepeatedFail(bool value) { flags().repeatedFail = value; }
bool FullscreenPlayer::IsRetryAfterRepeatedFail() { return flags().retryAfterFail; }
void FullscreenPlayer::IsRetryAfterRepeatedFail(bool value) { flags().retryAfterFail = value; }

} // namespace KivUtils::Interface::Video
