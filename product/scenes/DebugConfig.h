#pragma once
// A scene opened on its own (from the command line or a test, not after the start-up) gets
// what the start-up would have made: the product configuration, on a "CONFIG_DEBUG" object, so
// that its chapters are there, and the navigator's loading screen. Nothing happens to what exists.

namespace platform {
class Scene;
}

void ensureProductConfig(platform::Scene& scene);
void ensureLoadingScreen();
