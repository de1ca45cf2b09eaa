#pragma once
// A pointer-event receiver whose subscribers get the object's ObjectSequenceNumberDisplay.

#include "events/GenericMouseEvent.h"
#include "visual/ObjectSequenceNumberDisplay.h"

namespace KivUtils::Visual {

class NumberDisplayMouseEvent : public Events::GenericMouseEvent<ObjectSequenceNumberDisplay> {};

} // namespace KivUtils::Visual
