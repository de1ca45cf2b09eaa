#pragma once
// Frame routines: C++20 coroutines resumed by the frame loop.
//
//   Routine blink(Ref<SceneObject> o) {
//       while (true) { o->setActive(!o->activeSelf()); co_await WaitSeconds{0.5}; }
//   }
//   component.startRoutine(blink(obj));
//
// A routine is hosted by a component and dies with it (or when its object is
// deactivated); destroying a suspended routine runs the destructors of its locals.

#include "core/Clock.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace platform {

class Component;
struct RoutineEntry;

enum class WaitKind { None, NextFrame, Seconds, SecondsUnscaled, EndOfFrame, Until };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;         // the top-level routine this frame belongs to
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    bool valid() const { return bool(_h); }
    Handle release() { return std::exchange(_h, {}); }

    // Awaiting another routine runs it at once, inside the caller's frame walk, and
    // resumes the caller right after it ends; its exception is rethrown in the caller.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
        ~Awaiter() {
            if (child) child.destroy();
        }
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

private:
    Handle _h;
};

// What a top-level routine waits for; kept by the scheduler.
struct RoutineEntry {
    std::uint64_t id = 0;
    Routine::Handle top;
    std::coroutine_handle<> resumePoint; // the innermost suspended frame
    Component* host = nullptr;
    std::shared_ptr<struct LifeToken> hostLife;
    WaitKind wait = WaitKind::None;
    std::int64_t frame = 0;               // NextFrame: resume when the frame count passes this
    Ticks deadline = 0;                   // Seconds / SecondsUnscaled
    std::function<bool()> until;          // Until: resume once this answers true
    bool running = false;
    bool finished = false;
    bool cancelled = false;
    bool isInvoke = false;
};

// Awaitables. Each works only inside a Routine.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSecondsUnscaled {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

namespace detail {
void waitOnPredicate(Routine::Handle h, std::function<bool()> predicate);
}

// Resumes in the routine pass of the first frame in which the predicate holds (at once if
// it already holds). Name the wait before awaiting it:
//
//     WaitUntil loaded{[request] { return request->done(); }};
//     co_await loaded;
//
// g++ 12 miscompiles a lambda temporary inside a co_await operand (its captures are copied
// bitwise and destroyed twice), so awaiting a temporary wait does not compile.
struct WaitUntil {
    std::function<bool()> predicate;

    struct Awaiter {
        const std::function<bool()>& predicate;
        bool negate;
        bool await_ready() const { return negate != predicate(); }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& { return {predicate, false}; }
    void operator co_await() const&& = delete;
};

// Resumes once the predicate no longer holds; named before awaiting, like WaitUntil.
struct WaitWhile {
    std::function<bool()> predicate;
    WaitUntil::Awaiter operator co_await() const& { return {predicate, true}; }
    void operator co_await() const&& = delete;
};

// Waits for a background task's result, polled once per frame; yields its value.
template <class T> struct WaitTask {
    std::shared_future<T> future;
    bool ready() const { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    bool await_ready() const { return ready(); }
    void await_suspend(Routine::Handle h) {
        auto f = future;
        detail::waitOnPredicate(h, [f] { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    }
    decltype(auto) await_resume() const { return future.get(); }
};
template <class T> WaitTask<T> waitTask(std::shared_future<T> f) { return {std::move(f)}; }
template <class T> WaitTask<T> waitTask(std::future<T> f) { return {f.share()}; }

// A handle to a running routine; stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace platform
