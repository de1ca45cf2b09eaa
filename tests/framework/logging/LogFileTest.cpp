/*
 * Drives the file side of the logger end to end: the tests log through KIVLogger or
 * platform::Console, then read the written file back and compare it with what went in. A
 * platform::Harness opens each test and supplies the data folder and the captured console lines,
 * so it has to exist before the first log call. Two small parsers split a file at its blank lines,
 * one into entry texts and one into texts with their stack frames. Three writer subclasses differ
 * in tags, folder and file-count guard to reach the registration, naming and failure paths.
 */
#include "core/SceneObject.h"
#include "io/Files.h"
#include "logging/KIVLogger.h"
#include "system/Application.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <set>
#include <sstream>
#include <thread>

using namespace KivUtils::Common::Logging;
using namespace KivUtils::Common::Logging::File;
using platform::LogKind;
namespace fs = std::filesystem;

namespace {

// The result is sorted because directory_iterator gives no order. The test rfind(base, 0) == 0
// asks for a prefix, so "OTHER_x.log" is left out when the base is "GENERAL".
std::vector<fs::path> logFiles(const fs::path& folder, const std::string& base = "GENERAL") {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".log" && e.path().filename().string().rfind(base, 0) == 0) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads the default writer's current file from disk. A failed read gives an empty text, which the
// callers then see as a file without entries.
std::string generalText() {
    auto path = KIVLogger::Instance().FileLogger()->defaultFileWriter()->FullFilePath();
    return platform::readTextFile(path).valueOr("");
}

// Entries: "[HH-mm-ss]" + text + "\n" + stack + "\n\n"; returns the entry texts.
std::vector<std::string> entryTexts(const std::string& content) {
    // Walks the content one blank line at a time. For "[14-07-09]plain\nframe\n\n" the entry is
    // "[14-07-09]plain\nframe"; its text starts at index 10, just after the bracket, and the first
    // newline is at 15, so five characters are taken: "plain". A message that itself holds a blank
    // line would be split in two, so tests using this parser log single-line texts.
    std::vector<std::string> texts;
    std::size_t at = 0;
    while (at < content.size()) {
        auto end = content.find("\n\n\n", at);
        auto entryEnd = content.find("\n\n", at);
        // A tail without its closing blank line is not returned, so a half-written last entry
        // shows up as a missing text in the comparison.
        if (entryEnd == std::string::npos) break;
        std::string entry = content.substr(at, entryEnd - at);
        EXPECT_EQ(entry.substr(0, 1), "[");
        // An entry shorter than the ten characters of the time stamp makes substr throw
        // std::out_of_range, which fails the test instead of passing a wrong text on.
        auto firstLine = entry.substr(10, entry.find('\n') == std::string::npos ? std::string::npos : entry.find('\n') - 10);
        texts.push_back(firstLine);
        at = entryEnd + 2;
        (void)end;
    }
    return texts;
}

// One parsed entry: the text without its time stamp, and the stack lines in file order, so
// frames[0] is the place the entry claims to come from.
struct Entry {
    std::string text;
    std::vector<std::string> frames;
};

// Entries: "[HH-mm-ss]" + text + "\n" + one frame a line + "\n\n".
std::vector<Entry> entries(const std::string& content) {
    std::vector<Entry> all;
    std::size_t at = 0;
    while (at < content.size()) {
        auto end = content.find("\n\n", at);
        if (end == std::string::npos) break;
        // Cutting the entry out first keeps getline from running into the next one: the first line
        // becomes the text and the lines after it the frames.
        std::istringstream lines(content.substr(at, end - at));
        Entry e;
        std::string line;
        std::getline(lines, line);
        // The minimum keeps substr in range: a line shorter than the ten-character stamp yields an
        // empty text here, where entryTexts would throw.
        e.text = line.substr(std::min<std::size_t>(10, line.size()));
        while (std::getline(lines, line)) e.frames.push_back(line);
        all.push_back(std::move(e));
        at = end + 2;
    }
    return all;
}

// Takes entries tagged "NET" and writes them to a subfolder of its own. CreateFile is called in
// this constructor and not left to the base, because a virtual call made while the base is being
// constructed would not reach the FolderPath override below.
class TaggedWriter : public LogFileWriter {
public:
    TaggedWriter() : LogFileWriter("NET") { CreateFile(); }
    std::optional<Tags> HandledTags() const override { return Tags{"NET"}; }
    bool GuardFileCount() const override { return false; }
    int MaxFileCount() const override { return 0; }
    std::string FolderPath() const override { return GetDefaultLogFolder() + "/net"; }
};

// Reports no tag list at all (nullopt), the case that registration answers with a warning.
class UntaggedWriter : public LogFileWriter {
public:
    UntaggedWriter() : LogFileWriter("NOTAGS") { CreateFile(); }
    std::optional<Tags> HandledTags() const override { return std::nullopt; }
    bool GuardFileCount() const override { return false; }
    int MaxFileCount() const override { return 0; }
    std::string FolderPath() const override { return GetDefaultLogFolder(); }
};

// A writer whose folder is chosen by the test. With create set to false no file is opened, which
// serves the test of writing too early and lets a derived class call CreateFile itself.
class FolderWriter : public LogFileWriter {
public:
    // _folder is initialised before the body runs, and it must be: CreateFile depends on
    // FolderPath, which returns that member.
    explicit FolderWriter(std::string folder, bool create = true) : LogFileWriter("CUSTOM"), _folder(std::move(folder)) {
        if (create) CreateFile();
    }
    std::optional<Tags> HandledTags() const override { return Tags{"CUSTOM"}; }
    bool GuardFileCount() const override { return true; }
    int MaxFileCount() const override { return 3; }
    std::string FolderPath() const override { return _folder; }

private:
    std::string _folder;
};

} // namespace

TEST(LogFiles, EntryTextsAndTheirFormat) {
    platform::Harness h;
    // The level's own tag comes before the caller's, and the caller's is upper-cased:
    // "[WARNING][SAVE_FILE] x".
    KIVLogger::LogWarning("x", "save_file");
    platform::Console::logError("y");
    // A null exception leaves no entry: five calls are made here and four texts are expected
    // below.
    KIVLogger::LogException(nullptr);
    KIVLogger::Log("plain");
    KIVLogger::LogException(std::make_exception_ptr(std::runtime_error("boom")), "T");

    std::string content = generalText();
    EXPECT_EQ(entryTexts(content),
              (std::vector<std::string>{"[WARNING][SAVE_FILE] x", "[ERROR] y", "plain",
                                        "[EXCEPTION][T] std::runtime_error: boom"}));
    // One frame per line after the entry line: the caller's, never the logger's own.
    // Front-end and captured entries alike.
    for (std::size_t at = 0, n = 0; n < 2; ++n) {
        // The first two entries are the front-end warning and the captured console error, so both
        // ways in are covered. Each entry is cut out at its blank line, and what follows its first
        // newline is the stack.
        auto end = content.find("\n\n", at);
        auto entry = content.substr(at, end - at);
        auto stack = entry.substr(entry.find('\n') + 1);
        EXPECT_EQ(stack.rfind("LogFiles_EntryTextsAndTheirFormat_Test::TestBody", 0), 0u) << entry;
        EXPECT_EQ(entry.find("KivUtils::Common::Logging::"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("platform::Console::"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("captureStackTrace"), std::string::npos) << entry;
        // The stamp "[HH-mm-ss]" is ten characters long, which puts its brackets at indexes 0 and
        // 9.
        EXPECT_EQ(entry[0], '[');
        EXPECT_EQ(entry[9], ']');
        at = end + 2;
    }
}

// Whichever way an entry comes in, its stack starts at the code that logged: none of the
// logger's, the console's or the stack capture's own frames come first.
TEST(LogFiles, AnEntrysFirstFrameIsTheCaller) {
    platform::Harness h;
    KIVLogger::RegisterFileWriter<TaggedWriter>();
    // The frames are compared with this test's own function name, so renaming the test means
    // changing this string too.
    const std::string self = "LogFiles_AnEntrysFirstFrameIsTheCaller_Test::TestBody()";
    platform::SceneObject& context = platform::SceneObject::create("context");
    KIVLogger::Log("log");
    KIVLogger::Log("log with context and tags", &context, Tags{"NET", "X"});
    KIVLogger::LogWarning("warning", "NET");
    KIVLogger::LogError("error", &context);
    KIVLogger::LogException(std::make_exception_ptr(std::runtime_error("exception")), "NET");
    platform::Console::log("console log");
    platform::Console::logWarning("console warning");
    platform::Console::logError("console error");
    platform::Console::logException(std::runtime_error("console exception"));
    // Joining at once ensures that the worker's entry is written before the file is read, and that
    // it is the last one, index 9.
    std::thread([] { KIVLogger::Log("from a worker"); }).join();

    auto general = entries(generalText());
    // Five front-end calls, four console calls and one from the worker make ten. The assertion
    // stops the test here, since the loop below gives index 9 a meaning of its own.
    ASSERT_EQ(general.size(), 10u);
    for (std::size_t i = 0; i < general.size(); ++i) {
        auto& e = general[i];
        ASSERT_FALSE(e.frames.empty()) << e.text;
        if (i == 9) { // the worker's function (optimised builds inline it into the thread's start)
            // The lambda's name is looked for anywhere in the frame, while the other entries must
            // have the test's name right at the start.
            EXPECT_NE(e.frames[0].find(self + "::{lambda()#1}"), std::string::npos)
                << e.frames[0];
        } else {
            // The " (" after the name matters: without it a lambda inside this test, whose frame
            // begins with the same text, would pass as the test body itself.
            EXPECT_EQ(e.frames[0].rfind(self + " (", 0), 0u) << e.text << "\n" << e.frames[0];
        }
        for (auto& f : e.frames) {
            EXPECT_EQ(f.find("KivUtils::Common::Logging::"), std::string::npos) << f;
            EXPECT_EQ(f.find("platform::Console::"), std::string::npos) << f;
            EXPECT_EQ(f.find("StackTrace"), std::string::npos) << f;
        }
    }
    // A tagged writer writes the same stack.
    auto netFile = KIVLogger::Instance().FileLogger()->writersFor("NET").at(0)->FullFilePath();
    auto net = entries(platform::readTextFile(netFile).valueOr(""));
    // Three of the ten entries carry "NET": the one tagged {"NET", "X"}, the warning and the
    // exception.
    ASSERT_EQ(net.size(), 3u);
    for (auto& e : net) EXPECT_EQ(e.frames.at(0).rfind(self + " (", 0), 0u) << e.frames[0];
}

// Tags are upper-cased by the Unicode tables, independently of the locale.
TEST(LogFiles, TagsAreWrittenInUpperCase) {
    platform::Harness h;
    // The sample mixes letters outside ASCII, a tag already in capitals, digits and punctuation
    // that must stay as they are, and "i", whose capital depends on the language in locale-aware
    // conversions.
    KIVLogger::Log("m", Tags{"ăbcé", "âîșț", "ĂÎ", "x-1_y", "i"});
    EXPECT_EQ(entryTexts(generalText()), std::vector<std::string>{"[ĂBCÉ][ÂÎȘȚ][ĂÎ][X-1_Y][I] m"});
}

TEST(LogFiles, NameCarriesTheOpeningTimeAndACounterWhenTaken) {
    platform::Harness h;
    KIVLogger::Init();
    auto name = fs::path(KIVLogger::Instance().FileLogger()->defaultFileWriter()->FullFilePath()).filename().string();
    // Only the length is compared, as the time varies: 8 characters for "GENERAL_", 19 for the
    // stamp and 4 for ".log" make 31.
    ASSERT_EQ(name.size(), std::string("GENERAL_05-03-2024-14-07-09.log").size()) << name;
    EXPECT_EQ(name.substr(0, 8), "GENERAL_");

    // Writers opened within the same second as existing files take the next free counter.
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        // The writer goes out of scope at the end of each turn but its file stays on disk, so the
        // next one finds the name taken. Three opens also stay within this writer's limit of 3
        // files.
        FolderWriter w(h.dataDir().string() + "/same");
        names.push_back(fs::path(w.FullFilePath()).filename().string());
    }
    // (Three opens may straddle a second; within one second the suffixes count up.)
    for (std::size_t i = 1; i < names.size(); ++i)
        if (names[i].substr(0, 26) == names[0].substr(0, 26)) {
            // The first 26 characters are "CUSTOM_" (7) and the stamp (19), so files opened in a
            // later second are skipped. Dropping the 4 characters of ".log" and adding the counter
            // gives "CUSTOM_<stamp>_1.log" for the second file and "_2" for the third.
            EXPECT_EQ(names[i], names[0].substr(0, names[0].size() - 4) + "_" + std::to_string(i) + ".log");
        }
}

TEST(LogFiles, GuardKeepsTheNewestFiles) {
    struct Case {
        int present;
        int deleted;
    } cases[] = {{9, 0}, {10, 1}, {12, 3}};
    // Old files are cut to nine before the new one is opened, so each case ends with ten: 12
    // present, 3 deleted, 1 added.
    for (auto& c : cases) {
        platform::Harness h;
        for (int i = 0; i < c.present; ++i) {
            auto path = h.dataDir() / ("GENERAL_old" + std::to_string(i) + ".log");
            std::ofstream(path) << i;
            // The files are created within moments of each other, so their ages are set by hand:
            // number 0 is 100 hours old, number 1 is 99, and so on. The lowest numbers are
            // therefore the ones expected to go.
            fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(100 - i));
        }
        // A log file with another base name must neither be counted nor deleted.
        std::ofstream(h.dataDir() / "OTHER_x.log") << "not ours";
        KIVLogger::Init();
        auto files = logFiles(h.dataDir());
        EXPECT_EQ(static_cast<int>(files.size()), c.present - c.deleted + 1);
        for (int i = 0; i < c.deleted; ++i) EXPECT_FALSE(fs::exists(h.dataDir() / ("GENERAL_old" + std::to_string(i) + ".log")));
        EXPECT_TRUE(fs::exists(h.dataDir() / "OTHER_x.log"));
    }
}

TEST(LogFiles, TwelveRunsLeaveTen) {
    platform::Harness h;
    // The reset after each entry ends that logger instance, so the next Log call opens a new file
    // as a fresh run of the program would.
    for (int run = 0; run < 12; ++run) {
        KIVLogger::Log("run " + std::to_string(run));
        KIVLogger::reset();
    }
    EXPECT_EQ(logFiles(h.dataDir()).size(), 10u);
}

TEST(LogFiles, FailuresSwitchTheWriterOff) {
    platform::Harness h;
    std::ofstream(h.dataDir() / "plainfile") << "x";
    // A folder cannot be created beneath a regular file, so opening fails whatever rights the test
    // runs with. The constructor does not throw; the failure shows in IsUsable and in the warning.
    FolderWriter blocked((h.dataDir() / "plainfile" / "logs").string());
    EXPECT_FALSE(blocked.IsUsable());
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Error during file creation (CUSTOM)"));
    blocked.Write("dropped"); // silently

    // Two spaces are not an empty string, yet a folder made of blanks is rejected in the same way
    // as an empty one.
    FolderWriter blank("  ");
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "BaseFileName or FolderPath is null or empty (CUSTOM)"));

    FolderWriter never(h.dataDir().string(), false);
    never.Write("too early");
    EXPECT_TRUE(h.hasLog(LogKind::Error, "CreateFile should be called before Write (CUSTOM)"));

    // The stamped name and its ten counters all taken (for this second and the next).
    fs::create_directories(h.dataDir() / "full");
    // Covering two seconds keeps the test steady if the clock ticks over between this loop and the
    // writer's own reading of the time. Each second gets 11 files: the plain name and the suffixes
    // _1 to _10.
    for (int ahead = 0; ahead < 2; ++ahead) {
        std::time_t when = std::time(nullptr) + ahead;
        std::tm parts{};
        localtime_r(&when, &parts);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%d-%m-%Y-%H-%M-%S", &parts);
        std::string stamped = (h.dataDir() / "full" / ("CUSTOM_" + std::string(stamp))).string();
        std::ofstream(stamped + ".log") << "";
        for (int i = 1; i <= 10; ++i) std::ofstream(stamped + "_" + std::to_string(i) + ".log") << "";
    }
    // The guard has to be off, or it could delete some of the prepared files and free their names.
    // Passing false to the base delays CreateFile to this constructor, where the GuardFileCount
    // override is in effect; called from the base constructor it would still see FolderWriter's
    // version.
    struct NoGuard : FolderWriter {
        NoGuard(std::string folder) : FolderWriter(std::move(folder), false) { CreateFile(); }
        bool GuardFileCount() const override { return false; }
    };
    NoGuard full((h.dataDir() / "full").string());
    EXPECT_FALSE(full.IsUsable());
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Failed to find available file name (CUSTOM)"));
}

TEST(LogFiles, TaggedWritersGetTheirTagsAndTheDefaultWriterEverything) {
    platform::Harness h;
    KIVLogger::RegisterFileWriter<DefaultFileWriter>();
    EXPECT_TRUE(h.hasLog(LogKind::Error, "DefaultFileWriter cannot be registered"));
    EXPECT_TRUE(h.hasLog(LogKind::Error, "File writer not registered"));

    // Console lines pile up in the harness, so they are cleared before a check that an earlier
    // message could satisfy by accident.
    h.clearLogs();
    KIVLogger::RegisterFileWriter<UntaggedWriter>();
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Custom file writers must have non null HandledTags"));

    KIVLogger::RegisterFileWriter<TaggedWriter>();
    h.clearLogs();
    KIVLogger::RegisterFileWriter<TaggedWriter>(); // one of a kind
    EXPECT_TRUE(h.hasLog(LogKind::Error, "File writer not registered"));

    auto net = KIVLogger::Instance().FileLogger()->writersFor("NET");
    // A single writer shows that the refused second registration added nothing.
    ASSERT_EQ(net.size(), 1u);
    KIVLogger::Log("to both", "NET");
    KIVLogger::Log("general only");
    EXPECT_EQ(entryTexts(platform::readTextFile(net[0]->FullFilePath()).valueOr("")),
              std::vector<std::string>{"[NET] to both"});
    auto general = entryTexts(generalText());
    // These texts are searched for instead of comparing the whole file, because the registration
    // messages above went to the console too, and console output is captured into the default
    // file.
    EXPECT_NE(std::find(general.begin(), general.end(), "[NET] to both"), general.end());
    EXPECT_NE(std::find(general.begin(), general.end(), "general only"), general.end());

    h.clearLogs();
    const std::string folder = (h.dataDir() / "custom").string(); // inside the test's own folder
    // The factory ignores its argument and uses the captured folder. It returns a shared_ptr,
    // while the factory two lines below returns a plain pointer: both forms are accepted.
    KIVLogger::RegisterFileWriter<FolderWriter>(std::string(), [folder](std::string) { return std::make_shared<FolderWriter>(folder); });
    EXPECT_EQ(h.countLogs(LogKind::Error), 0); // an empty text is not absent: registered
    KIVLogger::RegisterFileWriter<TaggedWriter>(std::shared_ptr<int>(), [](std::shared_ptr<int>) { return new TaggedWriter(); });
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Logger already registered"));

    EXPECT_TRUE(KIVLogger::RemoveFileWriter<TaggedWriter>());
    EXPECT_TRUE(KIVLogger::Instance().FileLogger()->writersFor("NET").empty());
    // Removal takes the writer out of the routing by tag but does not dispose of it; the pointer
    // fetched earlier still reaches it.
    EXPECT_FALSE(net[0]->IsDisposed());
    EXPECT_FALSE(KIVLogger::RemoveFileWriter<TaggedWriter>());
    EXPECT_TRUE(h.hasLog(LogKind::Error, "File writer not registered"));
}

TEST(LogFiles, QuitFlushesAndClosesEveryWriter) {
    platform::Harness h;
    KIVLogger::Log("before quit");
    // The writer is fetched before quitting, as its path is needed afterwards to read the closed
    // file.
    auto writer = KIVLogger::Instance().FileLogger()->defaultFileWriter();
    platform::Application::quitting().raise();
    EXPECT_TRUE(writer->IsDisposed());
    KIVLogger::Log("after quit");
    // Comparing the whole list also proves that the entry logged after quitting did not reach this
    // file.
    EXPECT_EQ(entryTexts(platform::readTextFile(writer->FullFilePath()).valueOr("")),
              std::vector<std::string>{"before quit"});
}

TEST(LogFiles, ThreadsLoggingAtOnceWriteWholeEntries) {
    platform::Harness h;
    // This entry opens the file before the threads start, and it is erased again below so that the
    // count covers the workers alone.
    KIVLogger::Log("main thread first");
    constexpr int threads = 4, perThread = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i) {
                // Odd numbers go through the front end and even ones through the console capture,
                // so both paths compete for the same file.
                if (i % 2) KIVLogger::Log("t" + std::to_string(t) + " e" + std::to_string(i));
                else platform::Console::log("t" + std::to_string(t) + " e" + std::to_string(i));
            }
        });
    for (auto& w : workers) w.join();
    auto texts = entryTexts(generalText());
    // Checked with ASSERT because erasing begin() of an empty vector is undefined behaviour.
    ASSERT_FALSE(texts.empty());
    texts.erase(texts.begin());
    std::set<std::string> unique(texts.begin(), texts.end());
    // The three checks complement each other: 4 × 200 = 800 texts means none lost, a set of the
    // same size means none doubled, and the lookup of each expected text means none mixed up with
    // another.
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(threads * perThread));
    EXPECT_EQ(unique.size(), texts.size());
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < perThread; ++i) EXPECT_TRUE(unique.count("t" + std::to_string(t) + " e" + std::to_string(i)));
}

TEST(LogFiles, AFailedWriteIsReportedAndSwitchesTheWriterOff) {
    platform::Harness h;
    KIVLogger::Log("fits");
    auto writer = KIVLogger::Instance().FileLogger()->defaultFileWriter();
    // A file-size limit just above the file's size makes the next entry fail (EFBIG).
    auto size = static_cast<rlim_t>(fs::file_size(writer->FullFilePath()));
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the oversized write
    // fails with EFBIG, which the writer can then report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // Just the soft limit is lowered, so it can be raised again without privileges. 16 bytes of
    // room are far fewer than the 4096 about to be written.
    limited.rlim_cur = size + 16;
    setrlimit(RLIMIT_FSIZE, &limited);
    writer->Write(std::string(4096, 'x'));
    // The limit holds for the whole process, so it is restored before the checks below and before
    // anything else writes to a file.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(writer->IsUsable());
    // The warning names the writer, the system's error text and the beginning of the entry that
    // was lost.
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Error during file writing (GENERAL) - File too large - xxxx"));
    KIVLogger::Log("dropped");
    EXPECT_EQ(platform::readTextFile(writer->FullFilePath()).valueOr("").find("dropped"), std::string::npos);
}
