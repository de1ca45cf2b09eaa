#pragma once
// A pointer-event receiver whose subscribers get the object's sprite renderer.

#include "events/GenericMouseEvent.h"
#include "gfx/SpriteRenderer.h"

namespace KivUtils::Events {

class SpriteMouseEvent : public GenericMouseEvent<platform::SpriteRenderer> {};

} // namespace KivUtils::Events
