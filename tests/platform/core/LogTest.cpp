// The console log: what listeners receive, on which thread, and no feedback loops.

#include "CoreFixture.h"

#include "core/Log.h"
#include "core/StackTrace.h"

#include <gmock/gmock.h>

#include <sstream>
#include <thread>

using namespace platform;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

using coretest::LogCapture;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Kept out of line so that it is a frame of its own in the stack text.
[[gnu::noinline]] void logFromANamedFunction(const Object* context) {
    Console::logWarning("from a named function", context);
    asm volatile(""); // keeps the call from becoming a tail call
}

struct KindCase {
    LogKind kind;
    void (*write)(std::string_view, const Object*);
    const char* name;
};

class LogKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(LogKindTest, ListenerGetsKindAndText) {
    LogCapture capture;
    GetParam().write("some text", nullptr);
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, GetParam().kind);
    EXPECT_EQ(lines[0].text, "some text");
    EXPECT_STREQ(logKindName(GetParam().kind), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LogKindTest,
                         ::testing::Values(KindCase{LogKind::Info, &Console::log, "Info"},
                                           KindCase{LogKind::Warning, &Console::logWarning, "Warning"},
                                           KindCase{LogKind::Error, &Console::logError, "Error"},
                                           KindCase{LogKind::Assert, &Console::logAssert, "Assert"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogTest, ExceptionsAreLoggedWithTheirMessage) {
    LogCapture capture;
    Console::logException(std::runtime_error("direct"));
    Console::logException(std::make_exception_ptr(std::out_of_range("through a pointer")));
    Console::logException(std::make_exception_ptr(42));
    Console::logException(std::exception_ptr{}); // nothing to say
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    for (auto& l : lines) EXPECT_EQ(l.kind, LogKind::Exception);
    EXPECT_EQ(lines[0].text, "direct");
    EXPECT_EQ(lines[1].text, "through a pointer");
    EXPECT_EQ(lines[2].text, "unknown exception");
}

TEST(LogTest, StackTextStartsAtTheWriterOneDemangledFramePerLine) {
    LogCapture capture;
    logFromANamedFunction(nullptr);
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    auto frames = splitLines(lines[0].stackTrace);
    ASSERT_GE(frames.size(), 2u) << lines[0].stackTrace;
    EXPECT_THAT(frames[0], StartsWith("(anonymous namespace)::logFromANamedFunction(platform::Object const*)"));
    EXPECT_THAT(frames[0], HasSubstr("LogTest.cpp:"));
    EXPECT_THAT(lines[0].stackTrace, HasSubstr("LogTest_StackTextStartsAtTheWriterOneDemangledFramePerLine_Test::TestBody()"));
    for (auto& f : frames) {
        EXPECT_FALSE(f.empty());
        EXPECT_THAT(f, ::testing::Not(StartsWith("_Z"))) << "not demangled";
        EXPECT_THAT(f, ::testing::Not(HasSubstr("platform::Console::")));
    }
}

TEST(LogTest, CaptureStackTraceCanSkipFrames) {
    auto all = splitLines(captureStackTrace());
    auto fewer = splitLines(captureStackTrace(1));
    ASSERT_FALSE(all.empty());
    EXPECT_THAT(all[0], HasSubstr("TestBody"));
    EXPECT_EQ(fewer.size() + 1, all.size());
}

class LogContextTest : public coretest::EngineTest {};

TEST_F(LogContextTest, ContextIsTheObjectGiven) {
    SceneObject& o = SceneObject::create("ctx");
    logFromANamedFunction(&o);
    auto lines = logs.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].context, &o);
    EXPECT_EQ(lines[0].thread, std::this_thread::get_id());
}

TEST(LogTest, ListenersRunOnTheWritersThread) {
    LogCapture capture;
    std::thread::id writer;
    std::thread t([&writer] {
        writer = std::this_thread::get_id();
        Console::log("from a worker");
    });
    t.join();
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].thread, writer);
    EXPECT_NE(lines[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(lines[0].stackTrace.empty());
}

TEST(LogTest, ListenerThatLogsDoesNotRecurse) {
    LogCapture capture;
    int calls = 0;
    auto id = Console::subscribe([&](const LogMessage& m) {
        ++calls;
        Console::logError("echo of " + m.text);
    });
    Console::log("once");
    Console::unsubscribe(id);
    EXPECT_EQ(calls, 1);
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "once");
}

TEST(LogTest, FailingListenerDoesNotStopTheOthers) {
    auto id = Console::subscribe([](const LogMessage&) { throw std::runtime_error("listener broke"); });
    LogCapture capture;
    EXPECT_NO_THROW(Console::log("still delivered"));
    Console::unsubscribe(id);
    ASSERT_EQ(capture.lines().size(), 1u);
}

TEST(LogTest, UnsubscribedListenerHearsNothing) {
    int calls = 0;
    auto id = Console::subscribe([&](const LogMessage&) { ++calls; });
    Console::unsubscribe(id);
    LogCapture quiet; // keeps stderr clean
    Console::log("nobody listening");
    EXPECT_EQ(calls, 0);
}

} // namespace
