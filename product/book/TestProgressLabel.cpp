/*
 * Builds one line of text about a test: refresh() fetches the best and last results for the test
 * and edition, progressText() joins them, and dayOf() reorders the date.
 */
#include "book/TestProgressLabel.h"

#include "tests/TestProgress.h"
#include "ui/Label.h"

#include <cctype>

std::string TestProgressLabel::dayOf(const std::string& date) {
    // A position past the end counts as a non-digit, so a short string fails without being read
    // out of range.
    auto digits = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            if (i >= date.size() || !std::isdigit(static_cast<unsigned char>(date[i]))) return false;
        return true;
    };
    // The length test must come before the direct reads of positions 4 and 7. Only the form is
    // checked, not the calendar: "2026-99-99" becomes "99.99.2026".
    if (!(digits(0, 4) && date.size() >= 10 && date[4] == '-' && digits(5, 2) && date[7] == '-' &&
          digits(8, 2)))
        return date;
    return date.substr(8, 2) + "." + date.substr(5, 2) + "." + date.substr(0, 4);
}

std::string TestProgressLabel::progressText(const std::optional<TestResult>& best,
                                            const std::optional<TestResult>& last) {
    if (!best) return NOT_DONE_TEXT;
    std::string text = std::to_string(best->score) + " din " + std::to_string(best->questions);
    if (last) text += " \u00b7 " + dayOf(last->date);
    return text;
}

void TestProgressLabel::refresh() {
    if (auto* l = label.get())
        l->text(progressText(TestProgress::best(testID, edition), TestProgress::last(testID, edition)));
}

void TestProgressLabel::onEnable() {
    refresh();
}
