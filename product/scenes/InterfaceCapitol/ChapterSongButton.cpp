/*
 * Visibility is settled once, in start, by matching the object on display to its place in the
 * screen's list and looking for that chapter's song. A click works the number out again, so it
 * follows a chapter change, then stores it and loads the song scene.
 */
#include "scenes/InterfaceCapitol/ChapterSongButton.h"

#include "events/MouseEventSystem.h"
#include "interface/AudioPlayer.h"
#include "interface/capitol/CapitolInterface.h"
#include "interface/navigation/Navigator.h"
#include "io/Resources.h"
#include "scenes/SceneNames.h"

using namespace platform;
using KivUtils::Events::MouseEventType;
using KivUtils::Interface::AudioPlayer;

// Compares object pointers: the third entry of capitols gives 3. A shown object that is not in the
// list gives 0, just as no screen does.
int ChapterSongButton::chapterNumber() const {
    auto* chapterScreen = screen.get();
    SceneObject* shown = chapterScreen ? chapterScreen->currentCapitol() : nullptr;
    if (!shown) return 0;
    for (std::size_t i = 0; i < chapterScreen->capitols.size(); ++i)
        if (chapterScreen->capitols[i].get() == shown) return static_cast<int>(i) + 1;
    return 0;
}

void ChapterSongButton::start() {
    SceneObject* object = button.get();
    if (!object) return;
    const int number = chapterNumber();
    // With number 0 the lookup is skipped, so the button is hidden and gets no click handler.
    const bool hasSong =
        number > 0 &&
        Resources::resolveResource(AudioPlayer::songPath(number), {"ogg", "wav", "flac"}).has_value();
    object->setActive(hasSong);
    if (hasSong)
        object->getOrAddComponent<KivUtils::Events::MouseEventSystem>().MouseEvent.subscribe(
            this, &ChapterSongButton::open);
}

void ChapterSongButton::open(SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    const int number = chapterNumber();
    if (number <= 0) return;
    AudioPlayer::globalIndex(number);
    KivUtils::Interface::Navigation::Navigator::getInstance().LoadLevel(SceneNames::AudioPlayer);
}
