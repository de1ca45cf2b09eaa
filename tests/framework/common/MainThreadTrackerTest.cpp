/*
 * Checks that IsMainThread compares the calling thread with the one recorded when a tracker
 * component is added, and that Download and GetProgressBarInstance of the native helper throw
 * NotSupportedError.
 */
#include "common/MainThreadTracker.h"
#include "common/NativeHelper.h"
#include "core/SceneObject.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;
using KivUtils::Common::ThreadTracker::MainThreadTracker;

TEST(MainThreadTracker, WithoutTrackerAnswersTrueWithAWarning) {
    Harness h;
    // With nothing to compare against, the answer is true, and the warning is the only sign that
    // it was not checked.
    EXPECT_TRUE(MainThreadTracker::IsMainThread());
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "No main thread is recorded"));
}

TEST(MainThreadTracker, RecordsTheFirstThreadOnly) {
    Harness h;
    h.scenes().registerScene("A", [](Scene& s) { s.createObject("root"); });
    h.loadScene("A");
    auto& o = SceneObject::create("tracker");
    o.addComponent<MainThreadTracker>();
    EXPECT_TRUE(MainThreadTracker::IsMainThread());
    // Starts as true so that false can only come from the worker's call. The join makes the result
    // readable here without a lock.
    bool onWorker = true;
    std::thread([&] { onWorker = MainThreadTracker::IsMainThread(); }).join();
    EXPECT_FALSE(onWorker);

    // A second tracker is reported as an Info line, not an exception, and the recorded id stays
    // this thread's.
    o.addComponent<MainThreadTracker>();
    EXPECT_TRUE(h.hasLog(LogKind::Info, "MainThreadTracker added more than once!"));
    EXPECT_EQ(MainThreadTracker::MainThread(), std::this_thread::get_id());
}

TEST(NativeHelper, EveryEntryIsNotSupported) {
    using namespace KivUtils::Visual::Native::Helpers;
    const char* text = "NativeHelper is only supported on Windows and MacOS.";
    try {
        NativeHelper::Instance();
    } catch (const NotSupportedError& e) {
        EXPECT_STREQ(e.what(), text);
    }
    EXPECT_THROW(NativeHelper::Download("https://example.org/x", "/tmp/x"), NotSupportedError);
    EXPECT_THROW(NativeHelper::GetProgressBarInstance(), NotSupportedError);
}
