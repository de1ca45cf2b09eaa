#pragma once
// What marks the highlighted element of a chapter screen. The chapter screen moves the
// indicator's object onto the element, then lets it show the element.

#include "core/Component.h"

namespace KivUtils::Interface::CapitolInterface {

class Element;

class Indicator : public platform::Component {
public:
    virtual void UpdateIndicator(Element& interfaceElement) = 0;
};

} // namespace KivUtils::Interface::CapitolInterface
