// The console log: what listeners receive, on which thread, and no feedback loops.

#include "CoreFixture.h"

#include "core/Log.h"
#include "core/StackTrace.h"

#include <gmock/gmock.h>

#include <sstream>
#include <thread>

using namespace platform;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

namespace {

using coretest::LogCapture;

// A trailing newline adds no empty last entry, because getline then finds nothing more to read.
// That lets the number of lines be compared directly with the number of frames.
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

// One row ties a kind to the function that must produce it. The pointer type is that of a plain
// function, so a Console writer has to be static with exactly this signature to be listed.
struct KindCase {
    LogKind kind;
    void (*write)(std::string_view, const Object*);
    const char* name;
};

class LogKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(LogKindTest, ListenerGetsKindAndText) {
    LogCapture capture;
    // Default arguments are lost when calling through a function pointer, so the absent context is
    // passed explicitly.
    GetParam().write("some text", nullptr);
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, GetParam().kind);
    EXPECT_EQ(lines[0].text, "some text");
    EXPECT_STREQ(logKindName(GetParam().kind), GetParam().name);
}

// The lambda's result becomes the last part of the test name, as in
// Kinds/LogKindTest.ListenerGetsKindAndText/Warning, so the names must be unique and made of
// letters, digits or underscores.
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
    // An int does not derive from std::exception and so has no what() to quote; the fixed text
    // "unknown exception" stands in for it.
    Console::logException(std::make_exception_ptr(42));
    Console::logException(std::exception_ptr{}); // nothing to say
    auto lines = capture.lines();
    // Four calls give three lines, since the null pointer adds none. The check is fatal because
    // the lines below index the vector.
    ASSERT_EQ(lines.size(), 3u);
    for (auto& l : lines) EXPECT_EQ(l.kind, LogKind::Exception);
    EXPECT_EQ(lines[0].text, "direct");
    EXPECT_EQ(lines[1].text, "through a pointer");
    EXPECT_EQ(lines[2].text, "unknown exception");
}

TEST(LogTest, StackStartsAtTheWriterOneDemangledFramePerLine) {
    LogCapture capture;
    logFromANamedFunction(nullptr);
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto& stack = lines[0].stackTrace;
    // Frames 0 and 1 are both read below, so a shorter stack must end the test here.
    ASSERT_GE(stack.size(), 2u) << stack.text();
    // The string is the demangler's spelling, with const after the type and no return type.
    // Renaming the helper means changing it here too.
    EXPECT_EQ(stack.function(0), "(anonymous namespace)::logFromANamedFunction(platform::Object const*)");
    // GoogleTest joins suite and test name into a class with the suffix _Test, so renaming this
    // test changes the expected text.
    EXPECT_EQ(stack.function(1), "(anonymous namespace)::"
                                 "LogTest_StackStartsAtTheWriterOneDemangledFramePerLine_Test::TestBody()");
    // "function (file+0xoffset)", the offset inside the test program.
    EXPECT_THAT(stack.frame(0),
                MatchesRegex(".*logFromANamedFunction.* \\(platform_core_tests\\+0x[0-9a-f]+\\)"));
    auto frames = splitLines(stack.text());
    // Checks that text() gives one line per frame, which the loop needs to index both in step.
    ASSERT_EQ(frames.size(), stack.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i], stack.frame(i));
        // Mangled C++ names begin with _Z under the Itanium ABI, so a frame starting that way was
        // left as the raw symbol.
        EXPECT_THAT(frames[i], ::testing::Not(StartsWith("_Z"))) << "not demangled";
        EXPECT_THAT(frames[i], ::testing::Not(HasSubstr("platform::Console::")));
    }
}

// The C library carries only its exported functions' names: the call that started the
// program's main thread is one of them.
TEST(LogTest, FunctionsOfALibraryWithoutItsFullSymbolTableAreNamedByTheirExports) {
    auto frames = splitLines(captureStackTrace());
    // MatchesRegex has to match a whole line, so the name must end right before the space.
    // Contains leaves the depth open, as the number of frames between here and the program's start
    // is of no interest.
    EXPECT_THAT(frames, ::testing::Contains(MatchesRegex("__libc_start_main \\(libc\\.so\\.6\\+0x[0-9a-f]+\\)")))
        << ::testing::PrintToString(frames);
}

TEST(LogTest, CaptureStackTraceCanSkipFrames) {
    auto all = splitLines(captureStackTrace());
    auto fewer = splitLines(captureStackTrace(1));
    ASSERT_FALSE(all.empty());
    const std::string self = "(anonymous namespace)::LogTest_CaptureStackTraceCanSkipFrames_Test::TestBody()";
    EXPECT_THAT(all[0], StartsWith(self + " ("));
    // Both captures are made from this same body, so their depths differ by just the one skipped
    // frame.
    EXPECT_EQ(fewer.size() + 1, all.size());
    auto stack = StackTrace::capture();
    EXPECT_EQ(stack.function(0), self);
    EXPECT_EQ(stack.size(), all.size());
}

TEST(LogTest, DroppingTheInnermostFramesStopsAtTheFirstOtherOne) {
    auto stack = StackTrace::capture();
    auto whole = stack.size();
    // Only leading frames go: the test body's own frame stops the walk.
    stack.dropInnermost([](std::string_view f) { return f.find("TestBody") == std::string_view::npos; });
    // Frames further out do satisfy the predicate. A filter over the whole stack would have
    // removed them, so the unchanged size shows that dropping ends at the first frame refused.
    EXPECT_EQ(stack.size(), whole);
    stack.dropInnermost([](std::string_view f) { return f.find("TestBody") != std::string_view::npos; });
    // Now the innermost frame matches and the one behind it does not, so exactly one goes.
    EXPECT_EQ(stack.size(), whole - 1);
    EXPECT_THAT(stack.function(0), ::testing::Not(HasSubstr("TestBody")));
}

TEST(LogTest, QualifiedNamesLeaveOutReturnTypesAndParameters) {
    // Each row holds a trap for simple text cutting. In "a::operator()(int)" the first parentheses
    // belong to the name, and "(anonymous namespace)" also opens with one. Spaces inside template
    // arguments do not mark the end of a return type, and the brackets of operator<< open no
    // argument list. A lambda is reported as the function around it, here a::Init.
    struct Case {
        const char* function;
        const char* name;
    } cases[] = {
        {"a::b(int)", "a::b"},
        {"void a::b<int, std::vector<int> >(int) const", "a::b<int, std::vector<int> >"},
        {"(anonymous namespace)::f(platform::Object const*)", "(anonymous namespace)::f"},
        {"a::(anonymous namespace)::g()", "a::(anonymous namespace)::g"},
        {"a::Init()::{lambda(platform::LogMessage const&)#1}::operator()(platform::LogMessage const&) const",
         "a::Init"},
        {"a::operator()(int)", "a::operator()"},
        {"bool a::operator<<(a const&)", "a::operator<<"},
        {"std::__invoke_impl<void, x&>(std::__invoke_other, x&)", "std::__invoke_impl<void, x&>"},
        {"main", "main"},
        {"?", "?"},
    };
    for (auto& c : cases) EXPECT_EQ(StackTrace::qualifiedName(c.function), c.name) << c.function;
}

TEST(LogTest, StacksTakenOnManyThreadsResolveAlike) {
    // Sized before any thread starts and never resized after, so the references held by the
    // threads stay valid.
    std::vector<std::string> texts(8);
    std::vector<std::thread> threads;
    // The lambda captures the element that the loop reference names, so each thread writes to its
    // own string and no lock is needed.
    for (auto& text : texts) threads.emplace_back([&text] { text = StackTrace::capture().frame(0); });
    // Joining makes the threads' writes visible here; the texts may not be read earlier.
    for (auto& t : threads) t.join();
    for (auto& text : texts) EXPECT_EQ(text, texts[0]);
    // Frame 0 is the lambda run by the thread, and its demangled name includes the test that
    // encloses it.
    EXPECT_THAT(texts[0], HasSubstr("StacksTakenOnManyThreadsResolveAlike"));
}

// GoogleTest wants one fixture class per suite. LogTest already uses plain TEST, so tests that
// need an engine and scene objects get a suite of their own.
class LogContextTest : public coretest::EngineTest {};

TEST_F(LogContextTest, ContextIsTheObjectGiven) {
    SceneObject& o = SceneObject::create("ctx");
    logFromANamedFunction(&o);
    auto lines = logs.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The comparison is by address, so the context must be this very object.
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
    // The worker set this variable without a lock; reading it is sound because the join above
    // comes first.
    EXPECT_EQ(lines[0].thread, writer);
    // Rules out a listener that was handed over to the test's own thread.
    EXPECT_NE(lines[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(lines[0].stackTrace.empty());
    EXPECT_EQ(lines[0].stackTrace.function(0).find("platform::Console::"), std::string::npos);
}

// The listener's own message reaches nobody: neither the listener again, which would make two
// calls, nor the capture, which would then hold a second line.
TEST(LogTest, ListenerThatLogsDoesNotRecurse) {
    LogCapture capture;
    int calls = 0;
    auto id = Console::subscribe([&](const LogMessage& m) {
        ++calls;
        Console::logError("echo of " + m.text);
    });
    Console::log("once");
    // The lambda refers to the local counter, so it must be gone before the test returns.
    Console::unsubscribe(id);
    EXPECT_EQ(calls, 1);
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "once");
}

TEST(LogTest, FailingListenerDoesNotStopTheOthers) {
    // Subscribed ahead of the capture, so that with delivery in order of subscription the throw
    // comes before the capture's turn.
    auto id = Console::subscribe([](const LogMessage&) { throw std::runtime_error("listener broke"); });
    LogCapture capture;
    EXPECT_NO_THROW(Console::log("still delivered"));
    Console::unsubscribe(id);
    // One line also means that the listener's exception did not reach the capture as a message of
    // its own.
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
