#pragma once
// One clickable element of a chapter screen: a lesson or a game and its number within its
// kind, which the chapter's actions are matched against (see InterfaceActionNameParser).
// With tryToResolve the element reads both from its object's name at its next frame step:
// "lesson"/"part" make a lesson with a box collider, "game"/"joc" a game with a circle
// collider (words of both groups: a game with both), and the last character, when it is a
// digit, the number (so only 1 to 9 come from names).

#include "core/Component.h"
#include "interface/IElement.h"

#include <optional>
#include <string_view>

namespace KivUtils::Interface::CapitolInterface {

class Element : public platform::Component, public IElement {
public:
    Element() = default;
    Element(CapElementType type, int ElementID) : type(type), ElementID(ElementID) {}

    CapElementType getElementType() const override { return type; }
    int getElementID() const override { return ElementID; }
    bool isSameElementMetadata(const IElement& b) const override;
    // False for none, as for an element that is gone.
    bool isSameElementMetadata(const IElement* b) const { return b && isSameElementMetadata(*b); }

    // What the name resolution makes of a name, without an object: the kind (none when
    // the name has no word of either group) and the number (none without a final digit).
    struct NameMeaning {
        std::optional<CapElementType> type;
        bool lesson = false; // a word of the lesson group (a box collider)
        bool game = false;   // a word of the game group (a circle collider)
        std::optional<int> ID;
    };
    static NameMeaning meaningOf(std::string_view name);

    // The name resolution, when tryToResolve is still set. The frame step runs it; the
    // chapter screen runs it before it sorts its elements by kind, so that an element is
    // sorted by the kind its name gives it even before its first frame.
    void resolvePending();

    CapElementType type = CapElementType::LESSON;
    int ElementID = 0;
    bool tryToResolve = false;

protected:
    void update() override { resolvePending(); }
};

} // namespace KivUtils::Interface::CapitolInterface
