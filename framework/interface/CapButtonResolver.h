#pragma once
// Numbers the elements of a chapter root whose children are named by numbers. When it is
// created it takes the direct children whose names are integers, in the order of those
// numbers, and makes the 1st, 3rd, 5th ... lesson elements 1, 2, 3 ... (with a box
// collider) and the 2nd, 4th, 6th ... game elements 1, 2, 3 ... (with a circle collider):
// the pairs (lesson 1, game 1), (lesson 2, game 2) and so on. Other children are left
// alone; the resolver removes itself.

#include "core/Component.h"

namespace platform {
class SceneObject;
}

namespace KivUtils::Interface::InterfacePlayList {

class CapButtonResolver : public platform::Component {
public:
    // Order of two objects named by integers: -1, 0 or 1.
    static int compareNumberName(const platform::SceneObject& a, const platform::SceneObject& b);

protected:
    void awake() override;
};

} // namespace KivUtils::Interface::InterfacePlayList
