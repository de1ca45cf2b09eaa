#pragma once

namespace KivUtils::Interface::UI {

// Screen corner of the version text.
enum class VersionDisplayAlignment { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

} // namespace KivUtils::Interface::UI
