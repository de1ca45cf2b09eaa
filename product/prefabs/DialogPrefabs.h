#pragma once
// The product's overlay panels as templates a scene instantiates (hidden until activated):
// the message box (Layouts/Prefabs/MessageBox.json) and the table of contents
// (Layouts/Prefabs/Cuprins.json). Their roots carry MessageBox and CuprinsCanvas.

#include "core/Template.h"

inline constexpr const char* MessageBoxLayout = "Prefabs/MessageBox";
inline constexpr const char* CuprinsLayout = "Prefabs/Cuprins";

platform::Template messageBoxPrefab();
platform::Template cuprinsPrefab();
