#pragma once
// An empty component: a marker that authored tool scenes put on objects.

#include "core/Component.h"

namespace KivUtils::Interface::VirtualRevista::Areas::Internal {

class AcClass : public platform::Component {};

} // namespace KivUtils::Interface::VirtualRevista::Areas::Internal
