#pragma once
// The page of a spread a drawn area lies on.

namespace KivUtils::Interface::VirtualRevista::Areas::Internal {

enum class DrawAreaSide { Left = 0, Right = 1 };

} // namespace KivUtils::Interface::VirtualRevista::Areas::Internal
