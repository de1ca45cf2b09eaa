#pragma once
// The kinds of settings; their names are the keys of the settings file.

#include <optional>
#include <string_view>

namespace KivUtils::Data {

enum class SettingsType {
    RESOLUTION = 0,
    BACKGROUND_VOLUME = 1,
    SFX_VOLUME = 2,
    VOICE_VOLUME = 3,
    MOVIE_VOLUME = 4,
    QUALITY = 5,
    PLAYED_INTRO = 6,
    OFFLINE_VIDEO = 7,
    GGS_ASK_STATE = 8,
    GGS_AUTO_LOGIN = 9,
    PROMPT_FOR_UPDATE = 12,
    ACCEPTED_PRIVACY_POLICY = 13,
    VERSION = 14,
    MOBILE_VIDEO_LOAD_MODE = 15,
    ANDROID_VIDEO_API = 16,
    WINDOWS_VIDEO_API = 18,
};

const char* settingsTypeName(SettingsType type);
// The member whose name this is, exactly.
std::optional<SettingsType> settingsTypeFromName(std::string_view name);

} // namespace KivUtils::Data
