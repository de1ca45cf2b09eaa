#pragma once
// The main interface's panels and pieces as templates: the settings screen
// (Layouts/Prefabs/Settings.json, rooted on a SettingsCanvas), the who-is-playing panel
// (Prefabs/Profiles, a ProfilesCanvas, with a Prefabs/ProfilePick per name made before), a
// row of chapter buttons and a chapter button (Prefabs/ChapterRow, Prefabs/ChapterButton).

#include "core/Template.h"

#include <string>
#include <vector>

inline constexpr const char* SettingsLayout = "Prefabs/Settings";
inline constexpr const char* ProfilesLayout = "Prefabs/Profiles";
inline constexpr const char* ProfilePickLayout = "Prefabs/ProfilePick";
inline constexpr const char* ChapterRowLayout = "Prefabs/ChapterRow";
inline constexpr const char* ChapterButtonLayout = "Prefabs/ChapterButton";
inline constexpr const char* OptionSelectorLayout = "Prefabs/OptionSelector";

platform::Template settingsPrefab();
platform::Template profilesPrefab();

// The quality selector's texts, one per quality level of the platform, in Romanian.
const std::vector<std::string>& qualityLevelNames();
