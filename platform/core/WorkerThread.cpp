#include "core/WorkerThread.h"

#include <exception>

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
    Job queued{std::move(job), {}};
    auto done = queued.done.get_future();
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(queued));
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
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        lock.unlock();
        std::exception_ptr failed;
        try {
            job.work();
        } catch (...) {
            failed = std::current_exception();
        }
        // What the job holds goes before anyone hears it is done: a job may hold the very
        // object that keeps its future.
        job.work = nullptr;
        if (failed) job.done.set_exception(failed);
        else job.done.set_value();
        lock.lock();
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
}

} // namespace platform
