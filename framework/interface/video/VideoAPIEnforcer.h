#pragma once
// Gives a playback component the decoding back end the settings choose, before it opens a
// movie. The product follows the Android choices: of the platform's two decoders,
// EXO_PLAYER takes the one that may use the graphics hardware (HardwareAllowed) and
// MEDIA_PLAYER the one that always decodes on the processor (SoftwareOnly). The Windows
// choices have no decoders of their own here, so nothing is done with them.

#include "data/VideoApiTypes.h"

namespace platform {
class VideoPlayer;
}

namespace KivUtils::Interface::Video {

class VideoAPIEnforcer {
public:
    static constexpr ::KivUtils::Data::WindowsVideoAPI DEFAULT_WINDOWS_VIDEO_API = ::KivUtils::Data::WindowsVideoAPI::FORCE_MF_HW;
    static constexpr const char* INVALID_ANDROID_API = "Invalid AndroidVideoAPI";

    // Nothing without a component.
    static void EnforceAPI(platform::VideoPlayer* video);
    // From the setting AndroidVideoAPI; a value outside the enumeration throws
    // std::invalid_argument(INVALID_ANDROID_API). Without settings the component keeps its
    // back end (with a warning).
    static void EnforceAndroidAPI(platform::VideoPlayer* video);
    // Does nothing on this platform (as on Android).
    static void EnforceWindowsAPI(platform::VideoPlayer* video);
    // A Windows back end given on the command line: never on this platform, which answers
    // false with FORCE_DIRECTSHOW_NO_HW (as on Android).
    static bool TryGetCommandLineWindowsVideoAPI(::KivUtils::Data::WindowsVideoAPI& videoAPI);
};

} // namespace KivUtils::Interface::Video
