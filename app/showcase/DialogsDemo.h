#pragma once
// "dialogs_demo": clickable sprites (a balloon that changes colour, a star that is counted, a
// ladybug that hops and turns round) under each kind of dialog: the message box as a question
// with a countdown, as a yes/no question and as a message with OK, the code-built fallback box
// with its toggle, and the table of contents. A status line shows every answer; while a dialog
// is open the sprites under it do not react. Its last button changes scene through the
// navigator and its loading screen to "dialogs_demo_next", which has a button back.
// Looks: Layouts/DialogsDemo.json and Layouts/DialogsDemoNext.json; behaviour: here.
//
// Started on its own (--scene dialogs_demo) it sets up what the start-up would have: the
// product configuration (its sorting layers outlive scenes) and the navigator's loading screen.

#include "core/SceneManager.h"

#include <string>

inline constexpr const char* DialogsDemoLayout = "DialogsDemo";
inline constexpr const char* DialogsDemoNextLayout = "DialogsDemoNext";

void buildDialogsDemo(platform::Scene& scene);
void buildDialogsDemoNext(platform::Scene& scene);
// What each scene's layout names (prefabs included), for its background load.
platform::SceneAssets dialogsDemoAssets();
platform::SceneAssets dialogsDemoNextAssets();

namespace dialogs_demo {

// Seconds the countdown question gives.
inline constexpr int COUNTDOWN_SECONDS = 5;
// Seconds "dialogs_demo_next" takes to say it is ready (its monitor's fixed delay).
inline constexpr float NEXT_SCENE_READY_DELAY = 1.0f;

// "o stea", "5 stele", "20 de stele": a Romanian count of a noun.
std::string countOf(int n, const std::string& one, const std::string& many);
// "o dată", "de 3 ori", "de 20 de ori".
std::string timesText(int n);

} // namespace dialogs_demo
