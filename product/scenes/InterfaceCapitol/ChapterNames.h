#pragma once
// The chapter screen says what the pointer is over: the lessons and games of the chapter shown
// (clips "Voices/Chapter/Cap<N>/<element name>") and its buttons ("Voices/Chapter/<name>"),
// through a NameSayer on each. A missing clip is reported by the loader and that element stays
// silent.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneObject.h"

#include <vector>

namespace KivUtils::Interface::CapitolInterface {
class CapitolInterface;
}

class ChapterNames : public platform::Component {
public:
    static constexpr const char* VOICES = "Voices/Chapter/";

    // Started after it (added after it to the same object): the chapter shown is known.
    platform::Ref<KivUtils::Interface::CapitolInterface::CapitolInterface> screen;
    // The buttons whose names are said as well.
    std::vector<platform::Ref<platform::SceneObject>> buttons;

protected:
    void start() override;
};
