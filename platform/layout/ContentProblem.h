#pragma once
// One problem found in a content file: the file (relative to the resources folder), where in
// it (a JSON pointer such as "/children/2/size", empty for the whole file) and what was
// expected. Content problems are reported, never thrown.

#include <string>
#include <vector>

namespace platform {

struct ContentProblem {
    std::string file;  // "Layouts/UiGallery.json"
    std::string where; // "/children/2/size"
    std::string what;  // "expected an array of 2 numbers"

    // "Layouts/UiGallery.json: /children/2/size: expected an array of 2 numbers"
    std::string text() const;
    friend bool operator==(const ContentProblem&, const ContentProblem&) = default;
};

using ContentProblems = std::vector<ContentProblem>;

} // namespace platform
