#pragma once
// The product's overlay panels as templates a scene instantiates (hidden until activated):
// the message box (Layouts/Prefabs/MessageBox.json) and the table of contents
// (Layouts/Prefabs/Cuprins.json). Their roots carry MessageBox and CuprinsCanvas.

#include "core/Template.h"

inline constexpr const char* MessageBoxLayout = "Prefabs/MessageBox";
inline constexpr const char* CuprinsLayout = "Prefabs/Cuprins";

namespace platform {
class SceneObject;
}

platform::Template messageBoxPrefab();
platform::Template cuprinsPrefab();

// What the templates do to a fresh copy, for a copy a scene's layout places itself (a
// "prefab" object): adds the panel's component to `root` and binds its parts.
void wireMessageBox(platform::SceneObject& root);
void wireCuprins(platform::SceneObject& root);
