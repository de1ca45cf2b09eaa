#pragma once
// "Interface", the main interface: the layout Layouts/Interface.json with a chapter button
// per chapter of the product configuration (intro first), the table of contents, the
// settings screen, the who-is-playing panel and the message box, run by MainInterface.
// Started on its own (kivapp --scene Interface) it first makes the product configuration
// and the settings that the start-up would have made.

#include "core/SceneManager.h"

#include <string>
#include <vector>

inline constexpr const char* InterfaceLayout = "Interface";

void buildInterfaceScene(platform::Scene& scene);
// What the layouts and prefabs name, with each chapter's button picture, for the background load.
platform::SceneAssets interfaceSceneAssets();
// The chapter buttons' names: "intro", then "cap1" ... "cap<chapters>".
std::vector<std::string> chapterButtonNames(std::size_t chapters);
