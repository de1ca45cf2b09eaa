/*
 * Puts a single object in the scene whose component logs a line when it starts and then reports
 * the frame number and the game time on every sixtieth frame.
 */
#include "BootScene.h"

#include "core/Component.h"
#include "core/Log.h"
#include "core/Time.h"

#include <string>

namespace {

using namespace platform;

class BootHeartbeat : public Component {
protected:
    void start() override { Console::log("Boot scene started"); }
    void update() override {
        // One line a second keeps a long headless run readable.
        if (Time::frameCount() % 60 == 0)
            Console::log("frame " + std::to_string(Time::frameCount()) + ", game time " +
                         std::to_string(Time::time()) + " s");
    }
};

} // namespace

void buildBootScene(Scene& scene) {
    auto& root = scene.createObject("Boot");
    root.addComponent<BootHeartbeat>();
}
