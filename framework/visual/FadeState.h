#pragma once

namespace KivUtils::Visual::FadeScreen {

// VISIBLE: the black overlay is shown; INVISIBLE: it is hidden.
enum class FadeState { VISIBLE = 0, INVISIBLE = 1, IN_TRANSITION = 2 };

} // namespace KivUtils::Visual::FadeScreen
