/*
 * Keeps the finished tests of the current profile as a JSON array in that profile's save file.
 * Reads go from the open file through historyNode and fromJson, which drops entries that make no
 * sense; best and last then scan that list. A new result is checked, stamped with a time, appended
 * to the raw array, cut to the limit and flushed at once. The open file, the profile it belongs to
 * and the replaceable clock live in one shared state.
 */
#include "tests/TestProgress.h"

#include "common/StaticSlot.h"
#include "core/Log.h"
#include "data/SaveFile.h"
#include "interface/ProductConfig.h"
#include "interface/profiles/Profiles.h"
#include "io/Json.h"

#include <ctime>
#include <memory>

using KivUtils::Data::SaveFile;
using platform::Json;

namespace {

// The profile id is kept beside the file so that a change of profile can be noticed; the clock
// stays empty until one is set.
struct ProgressState {
    std::string profile;
    std::unique_ptr<SaveFile> file;
    std::function<std::string()> now;
};
ProgressState& state() {
    return KivUtils::Common::staticSlot<ProgressState>();
}

std::string localTime() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The text takes 16 characters and its terminator, 17 of the 20 bytes.
    char text[20];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The open file of the current profile (opened again when the profile changed).
SaveFile& file() {
    auto& s = state();
    const std::string profile = TestProgress::profile();
    // Replacing the file destroys the earlier SaveFile, so a reference from file() must not be
    // kept across a change of profile.
    if (!s.file || s.profile != profile) {
        auto* config = KivUtils::Interface::ProductConfig::getInstance();
        s.file = std::make_unique<SaveFile>(config ? config->SAVEFILE_FOLDER_NAME : std::string(),
                                            TestProgress::fileName(profile));
        s.profile = profile;
    }
    return *s.file;
}

std::optional<TestResult> fromJson(const Json& entry) {
    if (!entry.isObject()) return std::nullopt;
    TestResult r;
    r.date = entry["date"].asString();
    r.testID = entry["testID"].asString();
    r.edition = entry["edition"].asString();
    r.score = static_cast<std::int32_t>(entry["score"].asInt(-1));
    r.questions = static_cast<std::int32_t>(entry["questions"].asInt(-1));
    // The fallback of -1 makes an entry without a usable score or question count fail here. 0 of
    // 10 passes, 11 of 10 does not; a question count above zero is also what best() relies on when
    // it compares shares.
    if (r.testID.empty() || r.score < 0 || r.questions <= 0 || r.score > r.questions) return std::nullopt;
    return r;
}

Json toJson(const TestResult& r) {
    Json entry = Json::object();
    entry.set("date", r.date);
    entry.set("testID", r.testID);
    entry.set("edition", r.edition);
    entry.set("score", r.score);
    entry.set("questions", r.questions);
    return entry;
}

// Null stands for no document, no history key or a value that is not an array, so callers treat
// all three as an empty history.
const Json* historyNode(SaveFile& f) {
    const auto& doc = f.CurSaveFile();
    const Json* list = doc ? doc->find(TestProgress::HISTORY_KEY) : nullptr;
    return list && list->isArray() ? list : nullptr;
}

} // namespace

std::string TestProgress::profile() {
    return KivUtils::Interface::Profiles::current().id;
}

std::string TestProgress::fileName(std::string_view profile) {
    return std::string(profile) + FILE_SUFFIX;
}

void TestProgress::clock(std::function<std::string()> now) {
    state().now = std::move(now);
}

bool TestProgress::isTime(std::string_view text) {
    // yyyy-MM-dd HH:mm, every digit where a digit belongs.
    static constexpr std::string_view shape = "0000-00-00 00:00";
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '0' ? (text[i] < '0' || text[i] > '9') : text[i] != shape[i]) return false;
    // The shape check has already proved that these places hold digits, so "03" at place 5 gives 0
    // * 10 + 3 = 3 with no further test.
    auto number = [&](std::size_t at, std::size_t digits) {
        int n = 0;
        for (std::size_t i = at; i < at + digits; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1]) return false;
    // The table allows 29 days in February, so only that day needs the leap rule: 2024 and 2000
    // accept it, 2023 and 2100 do not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return false;
    return number(11, 2) < 24 && number(14, 2) < 60;
}

std::vector<TestResult> TestProgress::history() {
    std::vector<TestResult> out;
    if (const Json* list = historyNode(file()))
        for (const Json& entry : list->items())
            if (auto r = fromJson(entry)) out.push_back(std::move(*r));
    return out;
}

void TestProgress::record(const std::string& testID, const std::string& edition, std::int32_t score,
                          std::int32_t questions) {
    // Checked before the file is touched, with the same limits as fromJson, so a recorded result
    // can be read back.
    if (testID.empty() || questions <= 0 || score < 0 || score > questions) {
        platform::Console::logError("Test progress: a result of " + std::to_string(score) + " of " +
                                    std::to_string(questions) + " for '" + testID + "' is not recorded.");
        return;
    }
    SaveFile& f = file();
    Json list = Json::array();
    // Copies the raw array rather than the parsed results, so entries that fromJson would skip are
    // carried over and count towards the limit.
    if (const Json* old = historyNode(f)) list = *old;
    const auto& now = state().now;
    list.push(toJson({now ? now() : localTime(), testID, edition, score, questions}));
    if (list.size() > MAX_ENTRIES) {
        // Entries are in order of recording, so the tail holds the newest: with 2001 entries the
        // first is dropped and 2000 stay.
        std::vector<Json> items(list.items().end() - std::ptrdiff_t(MAX_ENTRIES), list.items().end());
        list = Json::array(std::move(items));
    }
    f.set(HISTORY_KEY, std::move(list));
    f.Flush();
}

std::optional<TestResult> TestProgress::best(const std::string& testID, const std::string& edition) {
    std::optional<TestResult> found;
    for (TestResult& r : history()) {
        if (r.testID != testID || r.edition != edition) continue;
        // a/b >= c/d without division; the later of equal shares wins.
        if (!found || std::int64_t(r.score) * found->questions >= std::int64_t(found->score) * r.questions)
            found = std::move(r);
    }
    return found;
}

std::optional<TestResult> TestProgress::last(const std::string& testID, const std::string& edition) {
    std::optional<TestResult> found;
    for (TestResult& r : history())
        if (r.testID == testID && r.edition == edition) found = std::move(r);
    return found;
}
