#pragma once
// The chapter screen ("Interface_Capitol"): the layout Layouts/InterfaceCapitol.json, whose
// chapter roots (the children of Capitols) the chapter-screen component shows one at a time,
// with the keyboard keys of CapitolKeys.

#include "core/SceneManager.h"

inline constexpr const char* InterfaceCapitolLayout = "InterfaceCapitol";

void buildInterfaceCapitolScene(platform::Scene& scene);
platform::SceneAssets interfaceCapitolAssets();

namespace platform {
class SceneObject;
}
// Gives a chapter root's children what makes them elements: a numbering resolver when any
// child is named by a number, name resolution for each child named with a kind word.
void prepareChapterRoot(platform::SceneObject& root);
