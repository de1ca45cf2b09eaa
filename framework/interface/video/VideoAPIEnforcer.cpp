/*
 * Reads the decoding choice from the settings and sets it on a video component. EnforceAPI passes
 * a component on to the Android rule; the Windows methods leave the component alone.
 */
#include "interface/video/VideoAPIEnforcer.h"

#include "core/Log.h"
#include "data/SettingsFactory.h"
#include "media/VideoPlayer.h"

#include <stdexcept>

namespace KivUtils::Interface::Video {

using ::KivUtils::Data::AndroidVideoAPI;

void VideoAPIEnforcer::EnforceAPI(platform::VideoPlayer* video) {
    if (video) EnforceAndroidAPI(video);
}

void VideoAPIEnforcer::EnforceAndroidAPI(platform::VideoPlayer* video) {
    if (!video) return;
    auto* settings = ::KivUtils::Data::SettingsFactory::Settings();
    if (!settings) {
        platform::Console::logWarning("No settings are set: the movie player keeps its default decoding back end.");
        return;
    }
    switch (settings->AndroidVideoAPI()) {
    case AndroidVideoAPI::EXO_PLAYER: video->decoding(platform::VideoDecoding::HardwareAllowed); return;
    case AndroidVideoAPI::MEDIA_PLAYER: video->decoding(platform::VideoDecoding::SoftwareOnly); return;
    }
    // Gets here when the stored setting matches neither case, since both of them return.
    throw std::invalid_argument(INVALID_ANDROID_API);
}

void VideoAPIEnforcer::EnforceWindowsAPI(platform::VideoPlayer*) {}

bool VideoAPIEnforcer::TryGetCommandLineWindowsVideoAPI(::KivUtils::Data::WindowsVideoAPI& videoAPI) {
    // Written although the answer is false, so the caller's variable holds a definite value.
    videoAPI = ::KivUtils::Data::WindowsVideoAPI::FORCE_DIRECTSHOW_NO_HW;
    return false;
}

} // namespace KivUtils::Interface::Video
