/*
 * Converts setting kinds and Windows video back-ends to and from their text names, using two
 * constant tables searched or indexed directly.
 */
#include "data/SettingsType.h"
#include "data/VideoApiTypes.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace KivUtils::Data {
namespace {
// Searched by value, not indexed, because the enum has gaps (10, 11 and 17). The array size must
// equal the number of rows: a spare row would hold a null name, which the name lookup would then
// compare.
constexpr std::array<std::pair<SettingsType, const char*>, 16> kNames{{
    {SettingsType::RESOLUTION, "RESOLUTION"},
    {SettingsType::BACKGROUND_VOLUME, "BACKGROUND_VOLUME"},
    {SettingsType::SFX_VOLUME, "SFX_VOLUME"},
    {SettingsType::VOICE_VOLUME, "VOICE_VOLUME"},
    {SettingsType::MOVIE_VOLUME, "MOVIE_VOLUME"},
    {SettingsType::QUALITY, "QUALITY"},
    {SettingsType::PLAYED_INTRO, "PLAYED_INTRO"},
    {SettingsType::OFFLINE_VIDEO, "OFFLINE_VIDEO"},
    {SettingsType::GGS_ASK_STATE, "GGS_ASK_STATE"},
    {SettingsType::GGS_AUTO_LOGIN, "GGS_AUTO_LOGIN"},
    {SettingsType::PROMPT_FOR_UPDATE, "PROMPT_FOR_UPDATE"},
    {SettingsType::ACCEPTED_PRIVACY_POLICY, "ACCEPTED_PRIVACY_POLICY"},
    {SettingsType::VERSION, "VERSION"},
    {SettingsType::MOBILE_VIDEO_LOAD_MODE, "MOBILE_VIDEO_LOAD_MODE"},
    {SettingsType::ANDROID_VIDEO_API, "ANDROID_VIDEO_API"},
    {SettingsType::WINDOWS_VIDEO_API, "WINDOWS_VIDEO_API"},
}};

// The position is the enum's value, so the order must follow WindowsVideoAPI: index 2 is
// FORCE_MF_NO_HW.
constexpr std::array<const char*, 4> kWindowsApis{"FORCE_DIRECTSHOW_NO_HW", "FORCE_DIRECTSHOW_HW", "FORCE_MF_NO_HW",
                                                  "FORCE_MF_HW"};
} // namespace

const char* settingsTypeName(SettingsType type) {
    for (auto& [t, name] : kNames)
        if (t == type) return name;
    return "";
}

std::optional<SettingsType> settingsTypeFromName(std::string_view name) {
    for (auto& [t, n] : kNames)
        if (name == n) return t;
    return std::nullopt;
}

const char* windowsVideoAPIName(WindowsVideoAPI api) {
    // A negative value becomes a huge index here, so the bound check catches it too and gives "".
    auto i = static_cast<std::size_t>(api);
    return i < kWindowsApis.size() ? kWindowsApis[i] : "";
}

// Exact, case-sensitive match; callers reading stored text must be ready for the exception.
WindowsVideoAPI parseWindowsVideoAPI(std::string_view name) {
    for (std::size_t i = 0; i < kWindowsApis.size(); ++i)
        if (name == kWindowsApis[i]) return static_cast<WindowsVideoAPI>(i);
    throw std::invalid_argument("Requested value '" + std::string(name) + "' was not found.");
}

} // namespace KivUtils::Data
