/*
 * Checks that the book's layouts and the test data agree, and collects each mismatch as a problem
 * with file, JSON pointer and text. checkBook first gathers the chapters the open book offers,
 * then checks the marks and the contents layouts, compares chapters and contents rows in both
 * directions, and looks the chapters up in the test data. A failed step is recorded and checking
 * goes on, so one run can report many problems.
 */
#include "book/BookCheck.h"

#include "book/BookPrefab.h"
#include "book/ClickableCapButton.h"
#include "io/Json.h"
#include "layout/Layout.h"
#include "tests/TestDataLoader.h"
#include "tests/TestDataSet.h"
#include "tests/TestID.h"
#include "tests/TestsScriptableObject.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr const char* OPEN_BOOK = "Prefabs/Book/OpenBook";
constexpr const char* CHAPTER = "Prefabs/Book/Chapter";
constexpr const char* CONTENTS = "Prefabs/Book/Contents";
constexpr const char* CONTENTS_ROW = "Prefabs/Book/ContentsRow";
constexpr TestType SUBJECTS[] = {TestType::ROMANA, TestType::SCRIS, TestType::MATE};

struct Checker {
    ContentProblems problems;
    std::vector<LayoutPtr> read; // the documents handed out live as long as the checker

    // Null when the file cannot be read, so callers test the result first. Later loads only add
    // handles to the vector, so earlier pointers stay good.
    const Json* document(const std::string& layout) {
        read.push_back(Layout::load(layout));
        // An unreadable file is the prefab check's to report.
        return read.back()->readable() ? read.back()->document() : nullptr;
    }
    void problem(const std::string& layout, const std::string& where, const std::string& what) {
        problems.push_back({"Layouts/" + layout + ".json", where, what});
    }
    static const Json* children(const Json& node) {
        const Json* c = node.find("children");
        return c && c->isArray() ? c : nullptr;
    }

    // The chapters named Set_N among a node's children, by number, with their JSON pointers.
    std::map<int, std::string> chapters(const std::string& layout, const Json& node,
                                        const std::string& where) {
        std::map<int, std::string> out;
        const Json* list = children(node);
        if (!list) return out;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string name = (*list)[i]["name"].asString();
            // With where "/children/2", its first child is at "/children/2/children/0"; an empty
            // where starts at the root.
            const std::string at = where + "/children/" + std::to_string(i);
            // Children with other names are passed over; one with the prefix but no valid number
            // is a problem.
            if (name.rfind("Set_", 0) != 0) continue;
            // When a number occurs twice, the map keeps the first button's pointer and the second
            // is reported.
            const auto n = ClickableCapButton::chapterNumber(name);
            if (!n)
                problem(layout, at,
                        "chapter button '" + name + "' is not named Set_N with N the chapter's number");
            else if (!out.emplace(*n, at).second)
                problem(layout, at, "a second chapter button for chapter " + std::to_string(*n));
        }
        return out;
    }

    void marks() {
        const Json* chapter = document(CHAPTER);
        if (!chapter) return;
        const Json* list = children(*chapter);
        const Json* container = list && list->size() > 0 ? &(*list)[0] : nullptr;
        std::map<TestType, int> found;
        if (container)
            if (const Json* inner = children(*container))
                for (const Json& mark : inner->items())
                    if (const auto type = ClickableCapButton::markType(mark["name"].asString()))
                        ++found[*type];
        // A subject never seen reads as 0 through operator[], so the test against 1 catches both a
        // missing mark and duplicates. Without a first child, all three subjects are reported.
        for (TestType type : SUBJECTS)
            if (found[type] != 1)
                problem(CHAPTER, "/children/0",
                        "the first child holds " + std::to_string(found[type]) + " marks for " +
                            testTypeName(type) + " (one is needed: ro, scris or mate by name)");
    }

    void contentsRow() {
        const Json* row = document(CONTENTS_ROW);
        if (!row) return;
        // Names are collected first, so the order of the buttons and extra children do not matter.
        std::set<std::string> names;
        if (const Json* list = children(*row))
            for (const Json& child : list->items())
                names.insert(child["name"].asString());
        for (const char* subject : BOOK_SUBJECTS)
            if (!names.count(subject))
                problem(CONTENTS_ROW, "/children", std::string("no button named ") + subject);
    }

    // Reads the rows of the first child named Panel. An unreadable file and a missing Panel both
    // give an empty map, and checkBook then reports each offered chapter as lacking a row.
    std::map<int, std::string> contentsRows() {
        const Json* contents = document(CONTENTS);
        if (!contents) return {};
        const Json* list = children(*contents);
        if (list)
            for (std::size_t i = 0; i < list->size(); ++i)
                if ((*list)[i]["name"].asString() == "Panel")
                    return chapters(CONTENTS, (*list)[i], "/children/" + std::to_string(i));
        problem(CONTENTS, "/children", "no Panel");
        return {};
    }

    void tests(const std::map<int, std::string>& offered) {
        for (bool isNew : {false, true}) {
            const std::string edition = bookEditionName(isNew);
            for (TestType type : SUBJECTS) {
                // Read once per edition and subject, six reads in all, then searched for each
                // chapter: 4 chapters make 24 lookups. When a read yields no data, each offered
                // chapter is reported.
                const TestDataLoad load = readTestData(edition, type);
                for (const auto& [n, at] : offered) {
                    const std::string id = makeTestID(n, type);
                    const VisualTest* test = load.data.testsData ? load.data.testsData->find(id) : nullptr;
                    // A test that exists but has no definitions counts as missing.
                    if (!test || !test->testsDefinitions || test->testsDefinitions->empty())
                        problem(OPEN_BOOK, at,
                                "Set_" + std::to_string(n) + " offers " + id + ", which " +
                                    testDataFolder(edition, type) + " does not have");
                }
            }
        }
    }
};

} // namespace

ContentCheck checkBook() {
    Checker c;
    std::map<int, std::string> offered;
    if (const Json* page = c.document(OPEN_BOOK)) offered = c.chapters(OPEN_BOOK, *page, "");
    // Also reached when the open book cannot be read; the other checks still run, with no chapters
    // to look up.
    if (offered.empty()) c.problem(OPEN_BOOK, "/children", "no chapter button (Set_1, Set_2, ...)");
    c.marks();
    c.contentsRow();
    const auto rows = c.contentsRows();
    // Offered chapters 1, 2, 3 against rows 1, 2, 4 give a missing row for 3 here and a row
    // without a button for 4 in the next loop.
    for (const auto& [n, at] : offered)
        if (!rows.count(n))
            c.problem(CONTENTS, "/children", "no row Set_" + std::to_string(n) + " for its chapter");
    for (const auto& [n, at] : rows)
        if (!offered.count(n))
            c.problem(CONTENTS, at, "row Set_" + std::to_string(n) + " has no chapter button in the book");
    c.tests(offered);
    return {5, std::move(c.problems)};
}
