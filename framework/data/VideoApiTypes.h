#pragma once
// Video back-end choices kept in the settings.

#include <optional>
#include <string_view>

namespace KivUtils::Data {

enum class MobileVideoPlaybackMode { FROM_STREAMING_ASSETS = 0, FROM_FILE_SYSTEM = 1 };
enum class AndroidVideoAPI { EXO_PLAYER = 0, MEDIA_PLAYER = 1 };
enum class WindowsVideoAPI { FORCE_DIRECTSHOW_NO_HW = 0, FORCE_DIRECTSHOW_HW = 1, FORCE_MF_NO_HW = 2, FORCE_MF_HW = 3 };

const char* windowsVideoAPIName(WindowsVideoAPI api);
// Throws std::invalid_argument for a text that is no member's name.
WindowsVideoAPI parseWindowsVideoAPI(std::string_view name);

} // namespace KivUtils::Data
