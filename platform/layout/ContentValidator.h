#pragma once
// `--validate-content`: checks every kind of content file without starting a scene. Each
// kind is one check added by the application in one place; run() prints one summary line
// per kind ("layouts: 12, errors: 0") and then every problem with its file and position.

#include "layout/ContentProblem.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {

struct ContentCheck {
    std::size_t files = 0;
    ContentProblems problems;
    // Lines printed under the kind's summary line (counts of what the files hold), indented.
    std::vector<std::string> details = {};
};

class ContentValidator {
public:
    using Check = std::function<ContentCheck()>;

    // Kinds are checked and listed in the order they are added.
    void add(std::string kind, Check check);
    // Runs every check; returns the number of problems found.
    std::size_t run(std::ostream& out) const;

private:
    std::vector<std::pair<std::string, Check>> _checks;
};

// The platform's own kinds: the layouts (Layouts/*.json outside Prefabs/ and the theme), the
// prefabs (Layouts/Prefabs/**.json) and the theme.
ContentCheck checkLayouts();
ContentCheck checkPrefabs();
ContentCheck checkTheme();

} // namespace platform
