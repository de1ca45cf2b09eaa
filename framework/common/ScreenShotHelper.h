#pragma once
// A marker component placed in scenes; it has no behaviour.

#include "core/Component.h"

namespace KivUtils::Common {

class ScreenShotHelper : public platform::Component {};

} // namespace KivUtils::Common
