/*
 * Keeps a process-wide list of reset functions behind one mutex; runAll() calls them on a copy,
 * with the lock released.
 */
#include "core/StaticResets.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {
struct Entry {
    const void* owner;
    std::function<void()> reset;
};
std::mutex gMutex;
// Built on first use, so other files' static initialisers can already register.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
} // namespace

void StaticResets::add(std::function<void()> reset) { add(nullptr, std::move(reset)); }

void StaticResets::add(const void* owner, std::function<void()> reset) {
    std::lock_guard lock(gMutex);
    auto& list = entries();
    // A null owner skips this test, so resets without an owner can repeat.
    if (owner && std::any_of(list.begin(), list.end(), [owner](const Entry& e) { return e.owner == owner; })) return;
    list.push_back({owner, std::move(reset)});
}

void StaticResets::runAll() {
    std::vector<Entry> list;
    {
        std::lock_guard lock(gMutex);
        list = entries(); // a reset may register more; it must not wait on this lock
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) it->reset();
}

} // namespace platform
