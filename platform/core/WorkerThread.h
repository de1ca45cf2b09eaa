#pragma once
// One thread that runs the jobs handed to it, in order. It is started with its owner, so that
// handing work over later starts no thread: starting one waits for the dynamic loader, and a
// library being loaded on another thread holds the loader for as long as the load lasts.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace platform {

class WorkerThread {
public:
    WorkerThread();
    // Runs the jobs still queued, then ends the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues a job; the future is ready once it has run (and holds what it threw).
    std::future<void> run(std::function<void()> job);
    // Returns once every job queued so far has run.
    void drain();

private:
    void loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    struct Job {
        std::function<void()> work;
        std::promise<void> done;
    };
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread; // last: it starts once the rest is made
};

} // namespace platform
