/*
 * Registers a voice clip for each lesson and game of the shown chapter and for each visible
 * button, and puts a NameSayer on the object. Clip paths are built from object names, so renaming
 * an object in the layout also changes the clip it asks for.
 */
#include "scenes/InterfaceCapitol/ChapterNames.h"

#include "interface/NameSayer.h"
#include "interface/capitol/CapitolInterface.h"
#include "media/AudioClip.h"
#include "sound/SoundManager.h"

#include <string>

using namespace platform;
using KivUtils::Interface::NameSayer;
using KivUtils::Sound::SoundManager;

namespace {
void sayName(SceneObject& object, const std::string& clipPath) {
    if (auto clip = AudioClip::load(clipPath))
        SoundManager::getInstance().addSound(clip, SoundManager::VOICE);
    // An object that already has a NameSayer keeps it and gets no second one.
    if (!object.getComponent<NameSayer>()) object.addComponent<NameSayer>();
}
} // namespace

void ChapterNames::start() {
    auto* chapterScreen = screen.get();
    SceneObject* shown = chapterScreen ? chapterScreen->currentCapitol() : nullptr;
    if (shown)
        for (auto* element : chapterScreen->currentCapitolElements())
            sayName(element->sceneObject(), VOICES + shown->name() + "/" + element->sceneObject().name());
    // Buttons that are unset or hidden at this moment are passed over.
    for (auto& button : buttons)
        if (SceneObject* object = button.get(); object && object->activeInHierarchy())
            sayName(*object, VOICES + object->name());
}
