/*
 * Runs routines from start to finish and owns their entries. start() runs a routine to its first
 * wait; the two frame passes then pick the entries that are due and hand them to resume(). Ended
 * or cancelled routines go through finish(), which frees the coroutine but leaves the entry in the
 * list for compact() to erase. _walkDepth counts the resumes in progress and holds compaction
 * back, since routines may start or stop others while running.
 */
#include "core/RoutineScheduler.h"

#include "core/Component.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Time.h"

#include <algorithm>

namespace platform {

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineScheduler& RoutineScheduler::current() { return Engine::current().routines(); }

RoutineHandle RoutineScheduler::start(Component* host, Routine routine, bool isInvoke) {
    // An empty routine gets a handle with id 0, which tests as false.
    if (!routine.valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = _nextId++;
    entry->top = routine.release();
    entry->top.promise().entry = entry.get();
    entry->resumePoint = entry->top;
    entry->host = host;
    if (host) {
        entry->hostLife = host->lifeToken();
        ++ComponentCalls::routineCount(*host);
    }
    entry->isInvoke = isInvoke;
    RoutineHandle handle{entry->id};
    // The reference stays good while the vector grows, because the entries are held by pointer.
    RoutineEntry& e = *entry;
    _entries.push_back(std::move(entry));
    resume(e); // runs up to its first wait
    return e.finished || e.cancelled ? RoutineHandle{handle.id} : handle;
}

void RoutineScheduler::resume(RoutineEntry& e) {
    if (e.finished || e.cancelled) return;
    e.wait = WaitKind::None;
    // Drops the old predicate and whatever it captured before the routine goes on.
    e.until = nullptr;
    e.running = true;
    ++_walkDepth;
    e.resumePoint.resume();
    --_walkDepth;
    e.running = false;
    // A cancel that arrived while the routine ran only set the flag; now that control is back, the
    // frame can be destroyed.
    if (e.cancelled) {
        cancel(e);
    } else if (e.finished) {
        // The error has to be read before finish() destroys the promise holding it.
        if (auto error = e.top.promise().error) {
            Console::logException(error, e.host);
        }
        finish(e);
    }
}

void RoutineScheduler::finish(RoutineEntry& e) {
    if (e.top) {
        // Destroying the top frame also destroys the routines it is awaiting, through the Awaiter
        // each frame holds.
        e.top.destroy();
        e.top = {};
    }
    e.finished = true;
    // The host is touched only while its token says it is alive; the count mirrors the increment
    // in start().
    if (e.host && e.hostLife && e.hostLife->alive) --ComponentCalls::routineCount(*e.host);
    e.host = nullptr;
    e.hostLife.reset();
    _needsCompact = true;
}

void RoutineScheduler::cancel(RoutineEntry& e) {
    e.cancelled = true;
    if (e.running) return; // destroyed once it suspends
    finish(e);
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& e : _entries) {
        if (e->id == handle.id) {
            if (!e->finished) cancel(*e);
            break;
        }
    }
    if (_walkDepth == 0) compact();
}

void RoutineScheduler::stopAll(Component* host, bool invokesOnly) {
    if (!host || ComponentCalls::routineCount(*host) == 0) return;
    // Goes by index because cancelling runs destructors, which may start routines and grow the
    // vector.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        auto& e = *_entries[i];
        if (e.host == host && !e.finished && !e.cancelled && (!invokesOnly || e.isInvoke)) cancel(e);
    }
    if (_walkDepth == 0) compact();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    for (auto& e : _entries)
        if (e->id == handle.id) return !e->finished && !e->cancelled;
    return false;
}

bool RoutineScheduler::hasInvokes(const Component* host) const {
    for (auto& e : _entries)
        if (e->host == host && e->isInvoke && !e->finished && !e->cancelled) return true;
    return false;
}

void RoutineScheduler::resumeFrame() {
    const auto& ft = Time::frame();
    // Routines started during the pass lie beyond n. They have already run to their first wait, so
    // they are first looked at in a later pass.
    std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *_entries[i];
        if (e.finished || e.cancelled) continue;
        // A routine started without a host has no token and skips this test.
        if (e.hostLife && !e.hostLife->alive) {
            cancel(e);
            continue;
        }
        bool due = false;
        switch (e.wait) {
        case WaitKind::NextFrame: due = ft.frameCount > e.frame; break;
        // The frame test makes even WaitSeconds{0} wait: begun in frame 10, it resumes in frame 11
        // at the earliest.
        case WaitKind::Seconds: due = ft.frameCount > e.frame && ft.time >= e.deadline; break;
        case WaitKind::SecondsUnscaled: due = ft.frameCount > e.frame && ft.unscaledTime >= e.deadline; break;
        case WaitKind::Until:
            if (ft.frameCount > e.frame) {
                try {
                    due = e.until && e.until();
                } catch (...) {
                    // A throwing predicate ends its own routine only; due stays false and the pass
                    // goes on.
                    Console::logException(std::current_exception(), e.host);
                    cancel(e);
                }
            }
            break;
        case WaitKind::EndOfFrame:
        case WaitKind::None: break;
        }
        if (due) resume(e);
    }
    compact();
}

void RoutineScheduler::resumeEndOfFrame() {
    std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *_entries[i];
        // No frame count is needed here: each entry is visited once per pass, so a routine that
        // awaits EndOfFrame again waits for the next pass.
        if (e.finished || e.cancelled || e.wait != WaitKind::EndOfFrame) continue;
        if (e.hostLife && !e.hostLife->alive) {
            cancel(e);
            continue;
        }
        resume(e);
    }
    compact();
}

void RoutineScheduler::compact() {
    // Erasing during a resume would shift the entries under the loops that index them.
    if (!_needsCompact || _walkDepth > 0) return;
    std::erase_if(_entries, [](const auto& e) { return e->finished; });
    _needsCompact = false;
}

void RoutineScheduler::clear() {
    // Unwinding a routine runs its locals' destructors, which may start new routines.
    while (!_entries.empty()) {
        // Working on a local list lets destructors append to _entries without disturbing this
        // loop; the outer loop then picks up the additions.
        auto entries = std::move(_entries);
        _entries.clear();
        for (auto& e : entries) {
            e->cancelled = true;
            if (!e->running) finish(*e);
        }
    }
    _needsCompact = false;
}

} // namespace platform
