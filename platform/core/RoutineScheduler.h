#pragma once
#include "core/Routine.h"

#include <memory>
#include <vector>

namespace platform {

class Component;

// Owns every running routine and resumes them at their moment of the frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component* host, Routine routine, bool isInvoke = false);
    void stop(RoutineHandle handle);
    void stopAll(Component* host, bool invokesOnly = false);
    bool isRunning(RoutineHandle handle) const;
    bool hasInvokes(const Component* host) const;
    std::size_t count() const { return _entries.size(); }

    void resumeFrame();      // next-frame, seconds and predicate waits
    void resumeEndOfFrame(); // end-of-frame waits
    void clear();

    static RoutineScheduler& current();

private:
    void resume(RoutineEntry& e);
    void finish(RoutineEntry& e);
    void cancel(RoutineEntry& e);
    void compact();

    std::vector<std::unique_ptr<RoutineEntry>> _entries;
    std::uint64_t _nextId = 1;
    int _walkDepth = 0;
    bool _needsCompact = false;
};

} // namespace platform
