#include "core/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::WorkerThread;

namespace {

TEST(WorkerThread, RunsJobsInTheirOrderOffTheCallersThread) {
    WorkerThread worker;
    std::vector<int> order; // only the worker writes it
    std::thread::id ranOn;
    std::vector<std::future<void>> done;
    for (int i = 0; i < 5; ++i)
        done.push_back(worker.run([&order, &ranOn, i] {
            order.push_back(i);
            ranOn = std::this_thread::get_id();
        }));
    for (auto& d : done) d.get();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(WorkerThread, DrainWaitsForEveryJobQueuedAndAFailureStaysWithItsJob) {
    WorkerThread worker;
    std::promise<void> release;
    std::atomic<int> ran{0};
    worker.run([gate = release.get_future().share(), &ran] {
        gate.wait(); // holds the queue until the test lets go
        ++ran;
    });
    auto failing = worker.run([] { throw std::runtime_error("bad picture"); });
    worker.run([&ran] { ++ran; });
    EXPECT_EQ(ran.load(), 0);
    release.set_value();
    worker.drain();
    EXPECT_EQ(ran.load(), 2); // the failure stopped nothing after it
    EXPECT_THROW(failing.get(), std::runtime_error);
}

// A job may hold the very object that keeps its future (a scene load does): once it has run,
// nothing of it is left to keep that object alive.
TEST(WorkerThread, ARunJobLetsGoOfWhatItHeld) {
    struct Load {
        std::future<void> work;
    };
    WorkerThread worker;
    auto load = std::make_shared<Load>();
    std::weak_ptr<Load> watch = load;
    load->work = worker.run([load] {});
    load.reset();
    worker.drain();
    EXPECT_TRUE(watch.expired());
}

TEST(WorkerThread, EndingRunsWhatIsStillQueued) {
    std::atomic<int> ran{0};
    {
        WorkerThread worker;
        for (int i = 0; i < 20; ++i) worker.run([&ran] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 20);
}

} // namespace
