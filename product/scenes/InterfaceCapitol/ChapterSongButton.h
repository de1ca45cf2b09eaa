#pragma once
// The chapter screen's song button: shown only when the chapter shown has a song
// ("Songs/cap<N>", N counting the chapters from 1); a click opens the song screen on it.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "events/MouseEventType.h"

namespace KivUtils::Interface::CapitolInterface {
class CapitolInterface;
}

class ChapterSongButton : public platform::Component {
public:
    // Started after it (added after it to the same object): the chapter shown is known.
    platform::Ref<KivUtils::Interface::CapitolInterface::CapitolInterface> screen;
    platform::Ref<platform::SceneObject> button;

    // The number of the chapter shown (from 1), 0 for none.
    int chapterNumber() const;
    void open(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void start() override;
};
