/*
 * Sends each message to stderr and then to the subscribed listeners, on the thread that logged it.
 * The public logging calls all end in write(), which prints first, then copies the listener list
 * and calls the copies with a message holding the text, the caller's stack and the context. The
 * list, its id counter and the stderr switch live in one process-wide registry, while the nesting
 * counter belongs to each thread.
 */
#include "core/Log.h"

#include "core/StackTrace.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct Registry {
    // Guards listeners and nextId; write() releases stderrMutex before taking this one, so the two
    // are not held together there.
    std::mutex mutex;
    std::vector<std::pair<Console::ListenerId, std::shared_ptr<Console::Listener>>> listeners;
    Console::ListenerId nextId = 1;
    std::mutex stderrMutex;
    std::atomic<bool> toStderr{true};
};

// The function-local static is built on the first call, so logging works even from another file's
// static initialiser.
Registry& registry() {
    static Registry r;
    return r;
}

// Above zero while this thread is calling listeners. Being per thread, it leaves messages from
// other threads unaffected.
thread_local int tNesting = 0;

// The stack starts at the code that logged: the console's own frames go.
[[gnu::noinline]] StackTrace callerStack() {
    StackTrace stack = StackTrace::capture(1); // not this function
    stack.dropInnermost([](std::string_view f) { return f.starts_with("platform::Console::"); });
    asm volatile("");
    return stack;
}

} // namespace

const char* logKindName(LogKind kind) {
    switch (kind) {
    case LogKind::Info: return "Info";
    case LogKind::Warning: return "Warning";
    case LogKind::Error: return "Error";
    case LogKind::Assert: return "Assert";
    case LogKind::Exception: return "Exception";
    }
    // Reached only for a value outside the enumerators.
    return "Info";
}

// The console's functions stay real frames, even optimised: the stack text drops them by name.
[[gnu::noinline]] void Console::write(LogKind kind, std::string_view text, const Object* context) {
    auto& r = registry();
    if (r.toStderr.load(std::memory_order_relaxed)) {
        std::lock_guard lock(r.stderrMutex);
        // The precision argument bounds the print because a string_view need not end in a null. An
        // Error with text "disk full" prints as "Error: disk full", an Info without any prefix.
        if (kind == LogKind::Info)
            std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
        else
            std::fprintf(stderr, "%s: %.*s\n", logKindName(kind), int(text.size()), text.data());
    }
    if (tNesting > 0) return;

    // Listeners run from this copy with the mutex released, so one may subscribe or unsubscribe
    // without deadlock. The shared pointers keep a listener alive through the loop even if it is
    // removed meanwhile, so it can still get this message.
    std::vector<std::shared_ptr<Listener>> snapshot;
    {
        std::lock_guard lock(r.mutex);
        snapshot.reserve(r.listeners.size());
        for (auto& [id, l] : r.listeners) snapshot.push_back(l);
    }
    // Returning here spares the stack capture when nobody listens.
    if (snapshot.empty()) return;

    LogMessage message;
    message.kind = kind;
    message.text = std::string(text);
    message.stackTrace = callerStack();
    message.context = context;
    message.thread = std::this_thread::get_id();

    ++tNesting;
    for (auto& l : snapshot) {
        try {
            (*l)(message);
        } catch (...) {
            // A failing listener must not take the writer down with it.
        }
    }
    // Reached even when a listener throws, since the loop catches everything; otherwise this
    // thread's later messages would stop reaching listeners.
    --tNesting;
}

[[gnu::noinline]] void Console::log(std::string_view text, const Object* context) { write(LogKind::Info, text, context); }
[[gnu::noinline]] void Console::logWarning(std::string_view text, const Object* context) { write(LogKind::Warning, text, context); }
[[gnu::noinline]] void Console::logError(std::string_view text, const Object* context) { write(LogKind::Error, text, context); }
[[gnu::noinline]] void Console::logAssert(std::string_view text, const Object* context) { write(LogKind::Assert, text, context); }

[[gnu::noinline]] void Console::logException(const std::exception& error, const Object* context) {
    write(LogKind::Exception, error.what(), context);
}

// A null pointer logs nothing. Rethrowing is the way to get at what(); a thrown value not derived
// from std::exception gets a fixed text.
[[gnu::noinline]] void Console::logException(std::exception_ptr error, const Object* context) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        write(LogKind::Exception, e.what(), context);
    } catch (...) {
        write(LogKind::Exception, "unknown exception", context);
    }
}

Console::ListenerId Console::subscribe(Listener listener) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Ids count up and are not handed out again, so an old id cannot remove a newer listener.
    auto id = r.nextId++;
    r.listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

// An unknown id removes nothing, and the remaining listeners keep their order.
void Console::unsubscribe(ListenerId id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.listeners, [id](auto& p) { return p.first == id; });
}

void Console::stderrEnabled(bool enabled) { registry().toStderr = enabled; }
bool Console::stderrEnabled() { return registry().toStderr; }

} // namespace platform
