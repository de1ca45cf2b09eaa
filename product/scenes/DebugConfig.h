#pragma once
// A scene opened on its own (from the command line or a test, not after the start-up) gets
// the product configuration the start-up would have read, on a "CONFIG_DEBUG" object, so
// that its chapters are there. Nothing happens when a configuration exists.

namespace platform {
class Scene;
}

void ensureProductConfig(platform::Scene& scene);
