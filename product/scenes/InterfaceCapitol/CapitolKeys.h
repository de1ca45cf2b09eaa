#pragma once
// The chapter screen's keys besides Escape: the arrows and Tab move the highlight through the
// shown chapter's elements in reading order (rows from the top, each from left to right;
// Tab wraps round, Shift+Tab goes back), Enter and Space start the highlighted element as
// the play button does. Elements are world sprites, out of the UI's keyboard navigation.

#include "core/Component.h"
#include "core/Ref.h"
#include "interface/capitol/CapitolInterface.h"

class CapitolKeys : public platform::Component {
public:
    platform::Ref<KivUtils::Interface::CapitolInterface::CapitolInterface> screen;

protected:
    void update() override;

private:
    void move(int step, bool wrap);
};
