/*
 * Builds the lesson and game elements of a chapter root from the names of its children. On awake
 * the integer-named ones are gathered, sorted by value and walked in that order, so their order in
 * the scene tree does not decide the pairing.
 */
#include "interface/CapButtonResolver.h"

#include "common/StringUtils.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "interface/capitol/ColliderFit.h"
#include "interface/capitol/Element.h"

#include <algorithm>
#include <string>
#include <vector>

namespace KivUtils::Interface::InterfacePlayList {

using CapitolInterface::CapElementType;
using CapitolInterface::Element;
using platform::SceneObject;

namespace {
int numberOf(const SceneObject& o) {
    return Common::StringUtils::parseInt(o.name()).value_or(0);
}
} // namespace

int CapButtonResolver::compareNumberName(const SceneObject& a, const SceneObject& b) {
    const int x = numberOf(a), y = numberOf(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

void CapButtonResolver::awake() {
    SceneObject& root = sceneObject();
    std::vector<SceneObject*> numbered;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (Common::StringUtils::parseInt(root.child(i).name())) numbered.push_back(&root.child(i));
    // Gone at the end of the frame; its work is done by then.
    platform::destroy(*this);

    // Compared as numbers, "10" comes after "9"; children with equal numbers keep their order
    // under the root.
    std::stable_sort(numbered.begin(), numbered.end(), [](const SceneObject* a, const SceneObject* b) {
        return compareNumberName(*a, *b) < 0;
    });
    std::string names;
    for (const SceneObject* o : numbered)
        names += (names.empty() ? "" : ", ") + o->name();
    platform::Console::log("CapButtonResolver sorted elements: " + names);

    // Children 10, 20 and 30 become lesson 1, game 1 and lesson 2: the counter moves on only after
    // a game, so a pair shares its number and an odd count ends with a lesson alone.
    int counter = 1;
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        SceneObject& child = *numbered[i];
        if (i % 2 == 0) {
            child.addComponent<Element>(CapElementType::LESSON, counter);
            CapitolInterface::fittedBoxCollider(child);
        } else {
            child.addComponent<Element>(CapElementType::GAME, counter);
            CapitolInterface::fittedCircleCollider(child);
            ++counter;
        }
    }
}

} // namespace KivUtils::Interface::InterfacePlayList
