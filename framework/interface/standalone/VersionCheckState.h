#pragma once

namespace KivUtils::Interface::Standalone {

// The outcome of comparing the running version with the server's.
enum class VersionCheckState { NOT_CHECKED = 0, CHECKING = 1, ERROR = 2, OK = 3, NEWER_ON_SERVER = 4 };

} // namespace KivUtils::Interface::Standalone
