#pragma once
// Per-thread switch that hides console lines from the capture while the console back end
// writes them, so an entry is not dispatched a second time. Only the logging library
// touches it.

namespace KivUtils::Common::Logging {

class DefaultLogger;
class KIVLogger;

class CaptureGuard {
    friend class DefaultLogger;
    friend class KIVLogger;
    static bool IgnoreCapture() { return _ignoreCapture; }
    static void IgnoreCapture(bool value) { _ignoreCapture = value; }
    static inline thread_local bool _ignoreCapture = false;
};

} // namespace KivUtils::Common::Logging
