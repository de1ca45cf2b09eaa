#pragma once
// Whether the start-up connectivity check is still running. The navigator holds a load of
// the main interface while it is; the checker installs its status query here. Without one
// the check counts as not running.

#include <functional>

namespace KivUtils::Interface::Navigation {

class ConnectivityHold {
public:
    static bool checking();
    static void setQuery(std::function<bool()> isChecking);
};

} // namespace KivUtils::Interface::Navigation
