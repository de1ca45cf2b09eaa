#pragma once
// A pointer-event receiver whose subscribers get the object's ObjectSequence (a clickable
// picture that cycles, for example).

#include "events/GenericMouseEvent.h"
#include "visual/ObjectSequence.h"

namespace KivUtils::Visual {

class SequenceMouseEvent : public Events::GenericMouseEvent<ObjectSequence> {};

} // namespace KivUtils::Visual
