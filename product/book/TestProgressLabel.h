#pragma once
// The line under a test in the book's table of contents: the current child's best result of
// that test and the last day it was done, read from the tests' history each time the table of
// contents opens. Read-only.

#include "core/Component.h"
#include "core/Ref.h"

#include <optional>
#include <string>

namespace platform {
class Label;
}
struct TestResult;

class TestProgressLabel : public platform::Component {
public:
    static constexpr const char* NOT_DONE_TEXT = "\u00cenc\u0103 nu l-ai rezolvat";

    std::string testID;
    std::string edition; // "2025" or "2026"
    platform::Ref<platform::Label> label;

    // "7 din 9 · 14.03.2026" (best score, last day), or NOT_DONE_TEXT without a result.
    static std::string progressText(const std::optional<TestResult>& best,
                                    const std::optional<TestResult>& last);
    // The day of a history date ("2026-03-14 09:30") as children read it ("14.03.2026"); a date
    // of another form as it is.
    static std::string dayOf(const std::string& date);

    void refresh();

protected:
    void onEnable() override;
};
