/*
 * Checks how KIVLogger passes entries to its registered back ends, mostly with recorders that
 * stand in for real ones. A front-end call or a captured console line walks the registered loggers
 * in order; each is asked through CanHandle, told whether the entry is a capture, and then gets
 * the call for its level. The remaining tests cover registration, tag filtering, exception data,
 * and resets while other threads are logging. The logger is one shared instance, so each test
 * starts with a new platform::Harness.
 */
#include "logging/ExceptionData.h"
#include "logging/FilteredLogger.h"
#include "logging/KIVLogger.h"
#include "logging/UnfilteredLogger.h"
#include "io/Files.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace KivUtils::Common::Logging;
using platform::Console;
using platform::LogKind;

namespace {

// One entry as a back end got it. The level names the method that was called, so it shows how the
// entry was routed, not what its tags say.
struct Received {
    std::string level;
    Tags tags;
    std::string text;
    bool isCapture;
};

// Records what reaches it, and with which capture flag it was asked.
template <class Base> class Recorder : public Base {
public:
    using Base::Base;
    KIV_LOGGER_USING_BASE(Base);
    void LogError(const Tags& t, const LogText& m) override { add("error", t, m.str()); }
    void LogError(const Tags& t, const LogText& m, Context) override { add("error", t, m.str()); }
    // Exceptions are recorded with an empty text; a test can check their level and tags here but
    // not their message.
    void LogException(const Tags& t, std::exception_ptr) override { add("exception", t, ""); }
    void LogException(const Tags& t, std::exception_ptr, Context) override { add("exception", t, ""); }
    void LogWarning(const Tags& t, const LogText& m) override { add("warning", t, m.str()); }
    void LogWarning(const Tags& t, const LogText& m, Context) override { add("warning", t, m.str()); }
    void Log(const Tags& t, const LogText& m) override { add("log", t, m.str()); }
    void Log(const Tags& t, const LogText& m, Context) override { add("log", t, m.str()); }
    // Stores the flag and leaves the decision to the base class. The level methods are not told
    // whether an entry is a capture, so add relies on CanHandle having been asked just before with
    // the same entry.
    bool CanHandle(const Tags& t, bool isCapture) override {
        lastCapture = isCapture;
        return Base::CanHandle(t, isCapture);
    }
    // Not protected by a lock: the tests that use a recorder log from a single thread.
    std::vector<Received> got;
    bool lastCapture = false;

private:
    void add(const char* level, const Tags& t, std::string text) { got.push_back({level, t, std::move(text), lastCapture}); }
};

// Its level methods do nothing, which leaves the inherited CanHandle as the behaviour under test.
class Filtered : public FilteredLogger {
public:
    using FilteredLogger::FilteredLogger;
    KIV_LOGGER_USING_BASE(FilteredLogger);
    void LogError(const Tags&, const LogText&) override {}
    void LogError(const Tags&, const LogText&, Context) override {}
    void LogException(const Tags&, std::exception_ptr) override {}
    void LogException(const Tags&, std::exception_ptr, Context) override {}
    void LogWarning(const Tags&, const LogText&) override {}
    void LogWarning(const Tags&, const LogText&, Context) override {}
    void Log(const Tags&, const LogText&) override {}
    void Log(const Tags&, const LogText&, Context) override {}
};

// Keeps the order in which the lines were written and drops their kinds.
std::vector<std::string> consoleTexts(const platform::Harness& h) {
    std::vector<std::string> texts;
    for (auto& m : h.logs()) texts.push_back(m.text);
    return texts;
}

} // namespace

TEST(KIVLogger, ConsoleLineTextFromTags) {
    struct Case {
        LogText message;
        Tags tags;
        const char* expected;
    } cases[] = {
        {"x", {}, "x"},
        {"x", {"A"}, "[A] x"},
        {nullptr, {"A"}, "[A] null"},
        {"Saved", {CommonTags::FILE_TAG, CommonTags::CRITICAL}, "[SAVE_FILE][CRITICAL] Saved"},
        {42, {}, "42"},
    };
    // A harness for each case keeps the console to that case's single line. The cases show that no
    // tags means no prefix, a null message reads "null", a number is accepted as text, and several
    // tags stand side by side: "[SAVE_FILE][CRITICAL] Saved".
    for (auto& c : cases) {
        platform::Harness h;
        KIVLogger::Log(c.message, c.tags);
        auto texts = consoleTexts(h);
        ASSERT_EQ(texts.size(), 1u) << c.expected; // written once, not captured back
        EXPECT_EQ(texts[0], c.expected);
    }
}

TEST(KIVLogger, InitRegistersTheConsoleThenTheFileBackEnd) {
    platform::Harness h;
    KIVLogger::Init();
    auto loggers = KIVLogger::Instance().Loggers();
    ASSERT_EQ(loggers.size(), 2u);
    // The order matters because entries walk the loggers in this sequence: the console comes
    // first, then the same file logger that FileLogger() returns.
    EXPECT_TRUE(std::dynamic_pointer_cast<DefaultLogger>(loggers[0]));
    EXPECT_EQ(loggers[1], KIVLogger::Instance().FileLogger());
}

TEST(KIVLogger, CapturedConsoleKindsBecomeLevelsAndTags) {
    struct Case {
        LogKind kind;
        const char* level;
        Tags tags;
    } cases[] = {
        {LogKind::Info, "log", {}},
        {LogKind::Warning, "warning", {"WARNING"}},
        {LogKind::Error, "error", {"ERROR"}},
        {LogKind::Assert, "error", {"ASSERT"}},
        {LogKind::Exception, "error", {"EXCEPTION"}},
    };
    // Info lines arrive without a tag, while the other kinds carry their name as one. Assert and
    // Exception both become the "error" level, so the tag alone tells them apart from a plain
    // error.
    for (auto& c : cases) {
        platform::Harness h;
        // Three recorders see the same console line: one without a filter, one for the save-file
        // tag and one derived from the console back end.
        auto all = std::make_shared<Recorder<UnfilteredLogger>>();
        auto online = std::make_shared<Recorder<FilteredLogger>>(Tags{CommonTags::FILE_TAG});
        auto console = std::make_shared<Recorder<DefaultLogger>>();
        KIVLogger::RegisterLogger(all);
        KIVLogger::RegisterLogger(online);
        KIVLogger::RegisterLogger(console);
        Console::write(c.kind, "plain");
        ASSERT_EQ(all->got.size(), 1u);
        EXPECT_EQ(all->got[0].level, c.level);
        EXPECT_EQ(all->got[0].tags, c.tags);
        EXPECT_EQ(all->got[0].text, "plain");
        EXPECT_TRUE(all->got[0].isCapture);
        EXPECT_TRUE(online->got.empty());
        // The console back end must refuse captured entries: they are on the console already, and
        // writing them again would print each line twice.
        EXPECT_TRUE(console->got.empty());
    }
}

TEST(KIVLogger, FrontEndEntriesAreNotCapturedAgain) {
    platform::Harness h;
    auto all = std::make_shared<Recorder<UnfilteredLogger>>();
    KIVLogger::RegisterLogger(all);
    KIVLogger::LogWarning("once", "T");
    ASSERT_EQ(all->got.size(), 1u);
    // The default back end prints this warning on the console, where the capture could pick it up
    // again. One entry with the flag unset shows that it came straight from the front end.
    EXPECT_FALSE(all->got[0].isCapture);
    EXPECT_EQ(all->got[0].tags, Tags{"T"});
}

TEST(KIVLogger, Registration) {
    platform::Harness h;
    auto a = std::make_shared<Recorder<UnfilteredLogger>>();
    KIVLogger::RegisterLogger(a);
    KIVLogger::RegisterLogger(a);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Logger already registered"));
    // Three loggers are the two built-in ones and the recorder; the second registration of the
    // same object was refused.
    EXPECT_EQ(KIVLogger::Instance().Loggers().size(), 3u);

    // Of the same type as the registered recorder but another object: removal by pointer goes by
    // identity, so the registered one stays.
    auto stranger = std::make_shared<Recorder<UnfilteredLogger>>();
    KIVLogger::RemoveLogger(stranger);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Logger not registered"));
    EXPECT_EQ(KIVLogger::Instance().Loggers().size(), 3u);

    // A null pointer is a caller's mistake and throws, unlike a double registration or an unknown
    // logger, which are just reported on the console.
    EXPECT_THROW(KIVLogger::RemoveLogger(nullptr), std::invalid_argument);
    EXPECT_THROW(KIVLogger::RegisterLogger(nullptr), std::invalid_argument);

    // Removal by type needs no pointer to the object.
    KIVLogger::RemoveLogger<Recorder<UnfilteredLogger>>();
    EXPECT_EQ(KIVLogger::Instance().Loggers().size(), 2u);

    h.clearLogs();
    KIVLogger::RemoveLogger<DefaultLogger>();
    EXPECT_EQ(h.countLogs(LogKind::Warning), 2); // once for the kind, once for the instance
    EXPECT_EQ(KIVLogger::Instance().Loggers().size(), 1u);
}

TEST(KIVLogger, BackEndErrorsEndTheWalkAndReachTheCaller) {
    // Overrides the overload without a context, the one that the Log("x") call below ends up in.
    struct Throwing : Recorder<UnfilteredLogger> {
        KIV_LOGGER_USING_BASE(Recorder<UnfilteredLogger>);
        void Log(const Tags&, const LogText&) override { throw std::runtime_error("back end broke"); }
    };
    platform::Harness h;
    auto thrower = std::make_shared<Throwing>();
    auto after = std::make_shared<Recorder<UnfilteredLogger>>();
    KIVLogger::RegisterLogger(thrower);
    // Registered after the throwing one and therefore later in the walk. Its empty list proves
    // that the exception stopped the walk on its way out to the caller.
    KIVLogger::RegisterLogger(after);
    EXPECT_THROW(KIVLogger::Log("x"), std::runtime_error);
    EXPECT_TRUE(after->got.empty());
}

TEST(FilteredLogger, TakesEntriesCarryingAHandledTag) {
    platform::Harness h;
    Filtered saveFile(Tags{"SAVE_FILE"});
    struct Case {
        Tags tags;
        bool capture;
        bool expected;
    } cases[] = {
        {{"X", "SAVE_FILE"}, false, true},
        {{"save_file"}, false, false},
        {{}, false, false},
        {{"SAVE_FILE"}, true, true},
    };
    // One matching tag among several is enough, the comparison is case-sensitive, an entry without
    // tags is refused, and the capture flag makes no difference.
    for (auto& c : cases) EXPECT_EQ(saveFile.CanHandle(c.tags, c.capture), c.expected);

    // Built without tags the logger reports an error but still exists; it then refuses everything.
    Filtered none(Tags{});
    EXPECT_TRUE(h.hasLog(LogKind::Error, "You created a FilteredLogger that can handle no tags!"));
    EXPECT_FALSE(none.CanHandle({"SAVE_FILE"}, false));
}

TEST(FileLogger, AddTag) {
    struct Case {
        Tags existing;
        std::string tag;
        Tags expected;
    } cases[] = {
        {{}, "ERROR", {"ERROR"}},
        {{"ERROR"}, "ERROR", {"ERROR"}},
        {{"A"}, " ", {"A"}},
        {{"A", "B"}, "WARNING", {"WARNING", "A", "B"}},
    };
    // A new tag goes in front, so {"A", "B"} with "WARNING" becomes {"WARNING", "A", "B"}. A tag
    // already present is not doubled and a blank one is ignored.
    for (auto& c : cases) EXPECT_EQ(File::FileLogger::AddTag(c.existing, c.tag), c.expected);
}

namespace {
// Derives from both a standard exception and ExceptionData, so the logger can print its message
// and also leave the tags in its Data.
struct DataError : std::runtime_error, ExceptionData {
    using std::runtime_error::runtime_error;
};
} // namespace

TEST(KIVLogger, ExceptionsGoToTheConsoleWithTheirTagsInTheirData) {
    platform::Harness h;
    auto error = std::make_exception_ptr(DataError("it broke"));
    KIVLogger::LogException(error, Tags{"A", "B"});
    EXPECT_TRUE(h.hasLog(LogKind::Exception, "it broke"));
    EXPECT_EQ(h.countLogs(LogKind::Exception), 1);
    try {
        // The tags were stored in the exception object itself, so rethrowing the same pointer is
        // how they are read back.
        std::rethrow_exception(error);
    } catch (const DataError& e) {
        EXPECT_EQ(e.Data.at("Tags"), (std::vector<std::string>{"A", "B"}));
    }
    KIVLogger::LogException(std::make_exception_ptr(std::logic_error("plain")), "T"); // no data: logged all the same
    EXPECT_TRUE(h.hasLog(LogKind::Exception, "plain"));
}

// A reset (between tests) while other threads log, through the front end and through the
// console capture: the entries in flight finish with the logger they started with, the
// reset waits for them, and logging goes on with the next instance.
TEST(KIVLogger, ResetWhileOtherThreadsLog) {
    platform::Harness h;
    KIVLogger::Init();
    constexpr int threads = 4, perThread = 1500;
    // Counts the finished log calls of all threads, up to 4 × 1500 = 6000, and so tells the main
    // thread when to stop resetting.
    std::atomic<int> written{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t, &written] {
            for (int i = 0; i < perThread; ++i) {
                std::string text = "t" + std::to_string(t) + " e" + std::to_string(i);
                // Odd and even entries take different routes, so a reset can fall into a front-end
                // call as well as into a captured one.
                if (i % 2) KIVLogger::LogWarning(text, "T");
                else Console::logWarning(text);
                ++written;
            }
        });
    int resets = 0;
    for (int seen = 0; written < threads * perThread;) {
        // Without new entries since the last reset, the main thread gives way. Otherwise it could
        // reset over and over while the workers hardly log, and few entries would meet a reset.
        if (written == seen) { // let some entries through between two resets
            std::this_thread::yield();
            continue;
        }
        seen = written;
        KIVLogger::reset();
        ++resets;
    }
    for (auto& w : workers) w.join();
    // Makes sure that the test did overlap resets with logging and did not pass because the
    // workers finished early.
    EXPECT_GT(resets, 10);

    KIVLogger::Log("after the resets");
    auto lastFile = KIVLogger::Instance().FileLogger()->defaultFileWriter()->FullFilePath();
    std::string last = platform::readTextFile(lastFile).valueOr("");
    // The closing bracket and the newline around the text show that the entry is complete and has
    // no tag in front.
    EXPECT_NE(last.find("]after the resets\n"), std::string::npos);
    // Every file holds whole entries only.
    for (auto& e : std::filesystem::directory_iterator(h.dataDir())) {
        if (e.path().extension() != ".log") continue;
        std::string content = platform::readTextFile(e.path()).valueOr("");
        for (std::size_t at = 0; at < content.size();) {
            auto end = content.find("\n\n", at);
            // Must be an ASSERT: with npos the step end + 2 would wrap around to 1 and the loop
            // would start over inside the same file.
            ASSERT_NE(end, std::string::npos) << e.path();
            std::string entry = content.substr(at, end - at);
            EXPECT_EQ(entry.substr(0, 1), "[") << entry;
            EXPECT_EQ(entry.substr(9, 1), "]") << entry;
            at = end + 2;
        }
    }
}
