/*
 * Checks that an element speaks its own name while the pointer is over it. The fixture stores a
 * voice volume, registers a clip under the element's name and lets the component start; the tests
 * then send pointer events and ask the sound manager what is playing. The events come in three
 * ways: as mouse events, as direct UI notifications, and through real pointer movement over a
 * canvas.
 */
#include "../sound/SoundFixture.h"

#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "interface/NameSayer.h"
#include "interface/ProductConfig.h"
#include "physics/BoxCollider2D.h"
#include "ui/Builders.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace KivUtils::Sound;
using KivUtils::Data::SettingsFactory;
using KivUtils::Events::MouseEventType;
using KivUtils::Interface::NameSayer;

namespace {

// An element named "Lesson1" with a sayer, and its voice clip registered on "VOICE" (or on
// another layer, or not at all).
struct SayerFixture : SoundFixture {
    NameSayer* sayer = nullptr;
    // A null clipLayer registers no clip, and another layer's name puts the clip where the
    // component does not look for it.
    explicit SayerFixture(const char* clipLayer = SoundManager::VOICE, float storedVoice = 0.6f) {
        auto& config = SceneObject::create("CONFIG_DEBUG").addComponent<KivUtils::Interface::ProductConfig>();
        config.SAVEFILE_FOLDER_NAME = "KivWorkbook";
        config.SETTINGS_FILE_NAME = "settings";
        auto& settings = KivUtils::Interface::Data::SaveDataManager::getInstance();
        SettingsFactory::SetSettingsReference(&settings);
        // Stored before the component exists, since its start reads this value.
        settings.voiceVolume(storedVoice);
        auto& m = SoundManager::getInstance();
        m.getLayerByName(SoundManager::VOICE)->Volume(1.0f); // the sayer's start sets it again
        if (clipLayer) m.addSound(clip("Lesson1", 2), clipLayer);
        // The object's name is the link to the clip: both are called "Lesson1".
        auto& element = SceneObject::create("Lesson1");
        element.addComponent<BoxCollider2D>();
        sayer = &element.addComponent<NameSayer>();
        h.step();
    }
};

} // namespace

TEST(NameSayer, SaysTheElementsNameWhileThePointerIsOverIt) {
    SayerFixture f;
    auto& m = SoundManager::getInstance();
    // The layer was put at 1.0 by the fixture, so reading 0.6 proves that the component applied
    // the stored volume.
    EXPECT_FLOAT_EQ(m.getLayerByName("VOICE")->Volume(), 0.6f);
    f.sayer->HandleMouseEvent(&f.sayer->sceneObject(), MouseEventType::ENTER);
    // Kept in a local because playingSound() is null after the pointer leaves, while the sound
    // itself still has to be asked whether it stopped.
    auto sound = f.sayer->playingSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Name(), "Lesson1");
    // The sound plays on the manager's default object, not on the element.
    EXPECT_EQ(sound->targetObject(), m.DefaultObject());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FLOAT_EQ(sound->ActualVolume(), 0.6f);
    // Other events leave it be; leaving stops it.
    f.sayer->HandleMouseEvent(&f.sayer->sceneObject(), MouseEventType::CLICK);
    EXPECT_TRUE(sound->isPlaying());
    f.sayer->HandleMouseEvent(&f.sayer->sceneObject(), MouseEventType::EXIT);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(f.sayer->playingSound(), nullptr);
    // The UI's pointer notifications do the same.
    PointerEventData data;
    f.sayer->onPointerEnter(data);
    ASSERT_NE(f.sayer->playingSound(), nullptr);
    f.sayer->onPointerExit(data);
    EXPECT_EQ(f.sayer->playingSound(), nullptr);
}

// No clip of that name on "VOICE": the manager's warning, no sound, nothing broken.
TEST(NameSayer, AMissingClipOnlyWarns) {
    // The cast gives both entries of the list the same type; a bare nullptr would leave the loop's
    // list without a common one.
    for (const char* layer : {static_cast<const char*>(nullptr), SoundManager::SFX}) {
        SayerFixture f(layer);
        f.sayer->HandleMouseEvent(&f.sayer->sceneObject(), MouseEventType::ENTER);
        EXPECT_EQ(f.sayer->playingSound(), nullptr);
        EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "Invalid parameters:,DEFAULT_SOUND_PLAYER"));
        // Leaving has to work even though entering started nothing.
        f.sayer->HandleMouseEvent(&f.sayer->sceneObject(), MouseEventType::EXIT);
        EXPECT_TRUE(SoundManager::getInstance().getAudibleSounds().empty());
    }
}

// On a UI element it follows the UI's own pointer enter and exit.
TEST(NameSayer, OnAUiElementThePointerOverItSaysItsName) {
    // No clip for the fixture's own element, so any sound heard here comes from the UI element
    // below.
    SayerFixture f(nullptr);
    SoundManager::getInstance().addSound(SoundFixture::clip("Answer2", 2), SoundManager::VOICE);
    auto& canvas = ui::createCanvas("Canvas");
    auto& answer = ui::createImage(canvas.sceneObject(), "Answer2", Color::white(), {200, 120});
    auto& sayer = answer.sceneObject().addComponent<NameSayer>();
    // The new component starts in this frame, before the pointer arrives.
    f.h.step();
    const Rect r = answer.sceneObject().getComponent<RectTransform>()->screenRect();
    f.h.pointerMove({r.x + r.width / 2, r.y + r.height / 2});
    f.h.step();
    ASSERT_NE(sayer.playingSound(), nullptr);
    EXPECT_EQ(sayer.playingSound()->Name(), "Answer2");
    EXPECT_TRUE(sayer.playingSound()->isPlaying());
    // Fifty units past the far corner in both directions, clearly outside the element.
    f.h.pointerMove({r.x + r.width + 50, r.y + r.height + 50});
    f.h.step();
    EXPECT_EQ(sayer.playingSound(), nullptr);
    EXPECT_TRUE(SoundManager::getInstance().getAudibleSounds().empty());
}
