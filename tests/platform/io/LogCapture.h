/*
 * Subscribes to platform::Console on construction and stores a copy of each message it receives
 * until destruction, so a test can count and read what was reported. One mutex covers both the
 * callback and the reads. Messages written before construction are not seen, so create it ahead of
 * the call being tested.
 */
#pragma once
// Collects the console messages written while it lives (from any thread).

#include "core/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace iotest {

class LogCapture {
public:
    LogCapture() {
        _id = platform::Console::subscribe([this](const platform::LogMessage& m) {
            std::lock_guard lock(_mutex);
            _messages.push_back(m);
        });
    }
    ~LogCapture() { platform::Console::unsubscribe(_id); }
    // The callback captures this object's address and the destructor releases the id, so a copy
    // would unsubscribe the same listener a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> texts(platform::LogKind kind) const {
        std::lock_guard lock(_mutex);
        std::vector<std::string> out;
        for (const auto& m : _messages)
            if (m.kind == kind) out.push_back(m.text);
        return out;
    }
    std::vector<std::string> warnings() const { return texts(platform::LogKind::Warning); }
    std::vector<std::string> errors() const { return texts(platform::LogKind::Error); }

private:
    mutable std::mutex _mutex;
    std::vector<platform::LogMessage> _messages;
    platform::Console::ListenerId _id = 0;
};

} // namespace iotest
