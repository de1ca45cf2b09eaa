#include "core/StaticResets.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {
std::mutex gMutex;
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

void StaticResets::add(std::function<void()> reset) {
    std::lock_guard lock(gMutex);
    resets().push_back(std::move(reset));
}

void StaticResets::runAll() {
    std::vector<std::function<void()>> list;
    {
        std::lock_guard lock(gMutex);
        list.swap(resets());
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}

} // namespace platform
