#pragma once
// What each child has done: per profile, the history of finished tests (date, test, book
// edition, score, number of questions), kept in an encrypted save file of its own,
// "<profile>_tests.sav" in the data folder (mirrored in the preferences like every save file).
// The test scene records a test when its last question is answered; the book shows the best
// score and the last date beside each test.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TestResult {
    std::string date;    // local time, "yyyy-MM-dd HH:mm"
    std::string testID;  // Cap3Test2
    std::string edition; // "2025" or "2026"
    std::int32_t score = 0;
    std::int32_t questions = 0;
    friend bool operator==(const TestResult&, const TestResult&) = default;
};

class TestProgress {
public:
    static constexpr const char* FILE_SUFFIX = "_tests";
    static constexpr const char* HISTORY_KEY = "history";
    // The oldest entries give way beyond this, so the file stays small.
    static constexpr std::size_t MAX_ENTRIES = 2000;

    // The profile whose history is read and written: the id of the main interface's current
    // profile (the default one, "Jucător", until a child chooses a name).
    static std::string profile();
    // "<profile>_tests".
    static std::string fileName(std::string_view profile);

    // Appends a finished test to the current profile's history and writes the file.
    static void record(const std::string& testID, const std::string& edition, std::int32_t score,
                       std::int32_t questions);
    // The best result of the test in that edition (the highest share of correct answers, the
    // later one of equals), or none.
    static std::optional<TestResult> best(const std::string& testID, const std::string& edition);
    // The latest result of the test in that edition, or none.
    static std::optional<TestResult> last(const std::string& testID, const std::string& edition);
    // Every result of the current profile, oldest first.
    static std::vector<TestResult> history();

    // Where the date of a new record comes from (tests set a fixed one; empty: the local time).
    static void clock(std::function<std::string()> now);
    // Whether the text is a date as the history keeps it: "yyyy-MM-dd HH:mm", a real day and time.
    static bool isTime(std::string_view text);
};
