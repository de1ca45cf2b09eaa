#include "core/WorkerThread.h"

namespace platform {

WorkerThread::WorkerThread() : _thread([this] { loop(); }) {}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

std::future<void> WorkerThread::run(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    auto done = task.get_future();
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(task));
    }
    _wake.notify_one();
    return done;
}

void WorkerThread::drain() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void WorkerThread::loop() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) return; // stopping, and nothing left to run
        auto job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        lock.unlock();
        job();
        lock.lock();
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
}

} // namespace platform
