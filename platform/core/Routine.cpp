/*
 * Connects coroutine suspension to the scheduler's entries. Awaiting a wait stores the suspended
 * frame and its condition in the shared RoutineEntry, which the scheduler reads later. Awaiting
 * another routine passes control straight to the child, and its end passes control back.
 */
#include "core/Routine.h"

#include "core/Time.h"

namespace platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.entry) p.entry->finished = true;
    // A top-level routine has no one to continue, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    // The child shares the parent's entry, so waits at any depth reach the same record.
    cp.entry = parent.promise().entry;
    cp.continuation = parent;
    return child;
}

void Routine::Awaiter::await_resume() {
    if (!child) return;
    // Copied out first because destroying the child destroys its promise too.
    auto error = child.promise().error;
    child.destroy();
    child = {};
    if (error) std::rethrow_exception(error);
}

namespace {
RoutineEntry& entryOf(Routine::Handle h) { return *h.promise().entry; }

void waitOn(Routine::Handle h, WaitKind kind) {
    auto& e = entryOf(h);
    e.resumePoint = h;
    e.wait = kind;
    // The scheduler resumes frame-based waits only once the count has passed this one.
    e.frame = Time::frame().frameCount;
}
} // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept { waitOn(h, WaitKind::NextFrame); }

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    waitOn(h, WaitKind::Seconds);
    entryOf(h).deadline = Time::frame().time + secondsToTicks(seconds);
}

void WaitSecondsUnscaled::await_suspend(Routine::Handle h) const noexcept {
    waitOn(h, WaitKind::SecondsUnscaled);
    entryOf(h).deadline = Time::frame().unscaledTime + secondsToTicks(seconds);
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { waitOn(h, WaitKind::EndOfFrame); }

void detail::waitOnPredicate(Routine::Handle h, std::function<bool()> predicate) {
    waitOn(h, WaitKind::Until);
    entryOf(h).until = std::move(predicate);
}

void WaitUntil::Awaiter::await_suspend(Routine::Handle h) const {
    // A copy: the named wait may be awaited again later.
    if (negate)
        detail::waitOnPredicate(h, [p = predicate] { return !p(); });
    else
        detail::waitOnPredicate(h, predicate);
}

} // namespace platform
