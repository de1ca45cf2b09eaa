/*
 * Identifies chapter elements by kind and number, and can derive both from the object's name.
 * meaningOf only interprets the text; resolvePending applies the result to the component and adds
 * the matching collider.
 */
#include "interface/capitol/Element.h"

#include "core/SceneObject.h"
#include "interface/capitol/ColliderFit.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace KivUtils::Interface::CapitolInterface {

bool Element::isSameElementMetadata(const IElement& b) const {
    return b.getElementID() == ElementID && b.getElementType() == type;
}

Element::NameMeaning Element::meaningOf(std::string_view name) {
    std::string lower(name);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    NameMeaning m;
    m.lesson = lower.find("lesson") != std::string::npos || lower.find("part") != std::string::npos;
    m.game = lower.find("game") != std::string::npos || lower.find("joc") != std::string::npos;
    if (m.lesson) m.type = CapElementType::LESSON;
    if (m.game) m.type = CapElementType::GAME; // the game words win
    // Only the last character counts: "Lesson12" gives 2, not 12.
    if (!lower.empty() && std::isdigit(static_cast<unsigned char>(lower.back()))) m.ID = lower.back() - '0';
    return m;
}

void Element::resolvePending() {
    if (!tryToResolve) return;
    const NameMeaning m = meaningOf(sceneObject().name());
    if (m.lesson) {
        type = CapElementType::LESSON;
        fittedBoxCollider(sceneObject());
    }
    if (m.game) {
        type = CapElementType::GAME;
        fittedCircleCollider(sceneObject());
    }
    // Without a final digit ElementID keeps the value it had.
    if (m.ID) ElementID = *m.ID;
    // Makes the name count once; later frame steps return at once and leave type and ElementID
    // alone.
    tryToResolve = false;
}

} // namespace KivUtils::Interface::CapitolInterface
