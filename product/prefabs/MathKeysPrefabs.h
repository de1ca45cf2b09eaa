#pragma once
// The drawn math keypad and answer boxes as templates (Layouts/Prefabs/MathKeyboard.json and
// MathNumberTyper.json, pictures in MathKeys/ from tools/gfx/make_mathkeys_pictures.sh).
//
//   SceneObject& pad = mathKeyboardPrefab().instantiate(&sceneRoot);
//   SceneObject& answer = mathNumberTyperPrefab(2).instantiate(&sceneRoot);  // two digits
//   connectTyper(answer, pad);   // before the next frame: the typer subscribes when it starts
//
// The keypad's root carries a MathKeyboard over Key0..Key9, Delete, Equal and, with
// `operators`, the operator keys (Operators/Add, Sub, Multiply, Divide, in a column on the
// right; off otherwise); each key darkens while pressed. The answer's root carries a MathNumberTyper over its
// SlotN boxes (the first `digits` of them, centred on the root; 0: all the layout has), all empty, with a
// blinking caret under the box typed next.

#include "core/Template.h"

inline constexpr const char* MathKeyboardLayout = "Prefabs/MathKeyboard";
inline constexpr const char* MathNumberTyperLayout = "Prefabs/MathNumberTyper";

namespace platform {
class SceneObject;
}

platform::Template mathKeyboardPrefab(bool operators = false);
platform::Template mathNumberTyperPrefab(int digits = 0);

// What the templates do to a fresh copy, for a copy a scene's layout places itself.
void wireMathKeyboard(platform::SceneObject& root, bool operators = false);
void wireMathNumberTyper(platform::SceneObject& root, int digits = 0);
// Makes the typer at `typerRoot` listen to the keypad at `keyboardRoot` (false, with an
// error on the console, when either lacks its component).
bool connectTyper(platform::SceneObject& typerRoot, platform::SceneObject& keyboardRoot);
