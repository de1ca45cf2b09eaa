/*
 * Runs the added checks in order, prints a summary for each kind and then the problems of all
 * kinds together. Layouts and prefabs share one directory walk that splits the names by their
 * Prefabs/ prefix; the theme is parsed directly. Problems are pooled across kinds, so one found
 * twice is counted and printed once, under the kind that met it first.
 */
#include "layout/ContentValidator.h"

#include "io/Json.h"
#include "io/Paths.h"
#include "io/Resources.h"
#include "layout/Layout.h"
#include "layout/Theme.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace platform {

namespace fs = std::filesystem;

void ContentValidator::add(std::string kind, Check check) {
    _checks.emplace_back(std::move(kind), std::move(check));
}

std::size_t ContentValidator::run(std::ostream& out) const {
    ContentProblems all;
    for (const auto& [kind, check] : _checks) {
        ContentCheck result = check();
        std::size_t errors = 0;
        // Only problems new to the pool count: if a check returns 3 and 1 is already known, this
        // kind shows 2 errors, and the kinds' numbers add up to the returned total.
        for (ContentProblem& p : result.problems)
            if (std::find(all.begin(), all.end(), p) == all.end()) {
                all.push_back(std::move(p));
                ++errors;
            }
        out << kind << ": " << result.files << ", errors: " << errors << '\n';
        for (const std::string& line : result.details) out << "  " << line << '\n';
    }
    for (const ContentProblem& p : all)
        out << p.text() << '\n';
    return all.size();
}

namespace {

// Layout names below Layouts/ (without ".json"), sorted; `prefabs` picks Prefabs/ or the rest.
std::vector<std::string> layoutNames(bool prefabs) {
    std::vector<std::string> names;
    const fs::path root = Paths::resourcesFolder() / "Layouts";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return names;
    // The error_code overloads report file system errors without throwing; a failed step ends the
    // walk with the names found so far.
    for (fs::recursive_directory_iterator it(root, ec), end; it != end && !ec; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // Layouts/Prefabs/MessageBox.json becomes "Prefabs/MessageBox", with forward slashes on
        // every system, as the prefix test and Layout::load need.
        std::string name = fs::relative(it->path(), root, ec).replace_extension().generic_string();
        if (name == "Theme") continue;
        if ((name.rfind("Prefabs/", 0) == 0) == prefabs) names.push_back(std::move(name));
    }
    // Directory order is unspecified, so sorting keeps the report stable between runs.
    std::sort(names.begin(), names.end());
    return names;
}

ContentCheck checkNamed(bool prefabs) {
    ContentCheck result;
    for (const std::string& name : layoutNames(prefabs)) {
        LayoutPtr layout = Layout::load(name);
        ++result.files;
        // A layout's prefabs are counted where they live; only this file's problems count here.
        for (ContentProblem& p : layout->check())
            if (p.file == layout->file()) result.problems.push_back(std::move(p));
    }
    return result;
}

} // namespace

ContentCheck checkLayouts() {
    return checkNamed(false);
}
ContentCheck checkPrefabs() {
    return checkNamed(true);
}

ContentCheck checkTheme() {
    ContentCheck result;
    // Resolving first tells an absent theme, counted as 0 files, from one that exists but cannot
    // be read.
    if (!Resources::resolveResource(Theme::File)) {
        result.problems.push_back(
            {Theme::File, "", "no such file: the layouts' fonts, colours and styles live there"});
        return result;
    }
    result.files = 1;
    auto text = Resources::loadText(Theme::File);
    if (!text)
        result.problems.push_back({Theme::File, "", text.error()});
    else
        Theme::parse(*text, result.problems);
    return result;
}

} // namespace platform
