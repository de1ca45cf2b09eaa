#pragma once
// Records which thread is the main thread, so that code running elsewhere can find out
// whether it may touch scene objects.

#include "core/Component.h"

#include <optional>
#include <thread>

namespace KivUtils::Common::ThreadTracker {

class MainThreadTracker : public platform::Component {
public:
    MainThreadTracker();

    // The recorded main thread, none at first. Safe from any thread.
    static std::optional<std::thread::id> MainThread();
    // True when no thread is recorded (with a warning), else whether the caller runs on it.
    static bool IsMainThread();
};

} // namespace KivUtils::Common::ThreadTracker
