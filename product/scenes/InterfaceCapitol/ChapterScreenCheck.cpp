/*
 * Compares the chapter screen's layout with the product configuration without building the scene.
 * It reads the layout's JSON, works out which lesson or game each child of a chapter root stands
 * for, does the same for the chapter's actions, and reports whatever has no partner on the other
 * side, along with duplicates on the screen. Findings are collected rather than thrown, and except
 * for an unreadable layout the check carries on after each one, so a single run lists them
 * together.
 */
#include "scenes/InterfaceCapitol/ChapterScreenCheck.h"

#include "common/StringUtils.h"
#include "interface/capitol/Element.h"
#include "io/Json.h"
#include "layout/Layout.h"
#include "scenes/InterfaceCapitol/InterfaceCapitolScene.h"

#include <algorithm>
#include <optional>
#include <string>

using namespace platform;
using KivUtils::Common::StringUtils;
using KivUtils::Interface::CapitolInterface::CapElementType;
using KivUtils::Interface::CapitolInterface::Element;
using KivUtils::Interface::InterfacePlayList::InterfaceAction;

namespace {

// An element is identified by type and id together; name and where serve only the messages.
struct ScreenElement {
    CapElementType type;
    int id;
    std::string name;
    std::string where; // JSON pointer of the child
};

std::string describe(CapElementType type, int id) {
    return std::string(type == CapElementType::GAME ? "game " : "lesson ") + std::to_string(id);
}

// Null covers both a missing list and one that is not an array, so callers need a single test.
const Json* childrenOf(const Json& object) {
    const Json* children = object.find("children");
    return children && children->isArray() ? children : nullptr;
}

// The elements the scene makes of a root's children: numbered children in pairs (lesson,
// game) by their numbers, named children by their kind word and final digit (0 without one:
// an element's default number).
std::vector<ScreenElement> elementsOf(const Json& root, const std::string& where) {
    // Named children come first in the result and the numbered ones follow, so the order can
    // differ from the layout's.
    std::vector<ScreenElement> out;
    const Json* children = childrenOf(root);
    if (!children) return out;
    // Only the order of the numbers counts, not their values: children called 5, 7 and 9 become
    // lesson 1, game 1 and lesson 2.
    std::vector<std::pair<int, ScreenElement>> numbered;
    for (std::size_t i = 0; i < children->size(); ++i) {
        const std::string name = (*children)[i]["name"].asString();
        const std::string at = where + "/children/" + std::to_string(i);
        if (auto number = StringUtils::parseInt(name)) {
            // The type and id are placeholders here; the pairing loop overwrites both once the
            // sorting is done.
            numbered.push_back({*number, {CapElementType::LESSON, 0, name, at}});
            continue;
        }
        const Element::NameMeaning m = Element::meaningOf(name);
        // A child whose name gives no kind is not an element and is left out without a message.
        if (m.type) out.push_back({*m.type, m.ID.value_or(0), name, at});
    }
    // Children with equal numbers keep their order in the layout, which makes the pairing
    // repeatable.
    std::stable_sort(numbered.begin(), numbered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        ScreenElement e = numbered[i].second;
        e.type = i % 2 == 0 ? CapElementType::LESSON : CapElementType::GAME;
        // Integer division gives both halves of a pair the same number: positions 2 and 3 both
        // become 2.
        e.id = static_cast<int>(i / 2) + 1;
        out.push_back(e);
    }
    return out;
}

} // namespace

// Checks the scene's own layout; the overload below accepts another one.
ContentCheck checkChapterScreen(const std::vector<KivUtils::Interface::CapitolList>& chapters) {
    return checkChapterScreen(chapters, Layout::load(InterfaceCapitolLayout));
}

ContentCheck checkChapterScreen(const std::vector<KivUtils::Interface::CapitolList>& chapters,
                                const LayoutPtr& layout) {
    ContentCheck result;
    const std::string file = layout->file();
    auto problem = [&](std::string where, std::string what) {
        result.problems.push_back({file, std::move(where), std::move(what)});
    };
    // Nothing can be compared without a document, so this is the one finding that ends the check
    // early, with the file count not yet set.
    if (!layout->readable() || !layout->document()) {
        problem("", "the chapter screen's layout cannot be read");
        return result;
    }
    result.files = 1;

    const Json* roots = nullptr;
    std::string rootsAt;
    if (const Json* children = childrenOf(*layout->document()))
        for (std::size_t i = 0; i < children->size(); ++i)
            if ((*children)[i]["name"].asString() == "Capitols") {
                // Only direct children of the document are searched, and the pointer kept here is
                // the prefix of each location reported below.
                roots = childrenOf((*children)[i]);
                rootsAt = "/children/" + std::to_string(i);
            }
    // A layout without Capitols counts as zero roots, so it is reported as a mismatch unless the
    // configuration is empty too.
    const std::size_t rootCount = roots ? roots->size() : 0;
    if (rootCount != chapters.size())
        problem(rootsAt, "Capitols has " + std::to_string(rootCount) + " chapter roots for the " +
                             std::to_string(chapters.size()) + " chapters of the product configuration");

    // Roots and chapters are matched by position. After a count mismatch the pairs both sides have
    // are still compared: with 5 roots and 7 chapters, the first five.
    for (std::size_t c = 0; c < std::min(rootCount, chapters.size()); ++c) {
        const std::string rootAt = rootsAt + "/children/" + std::to_string(c);
        // Named as the start-up's chapter check names them.
        const std::string chapterName = "chapter " + std::to_string(c) + " (cap" + std::to_string(c + 1) + ")";
        std::vector<ScreenElement> elements = elementsOf((*roots)[c], rootAt);
        // The kinds and numbers the chapter's actions stand for.
        std::vector<std::pair<CapElementType, int>> wanted;
        // Runs parallel to wanted: both grow together, so targets[k] names the action behind
        // wanted[k].
        std::vector<std::string> targets;
        for (const InterfaceAction& action : chapters[c].elements) {
            // Parsing is done on a fresh action built from the same three values, because the
            // configuration's own is const here.
            auto described = InterfaceAction(action.type, action.target, action.subType).parseName();
            // An action that does not parse stands for no element, so it is left out of the
            // comparison.
            if (!described) continue;
            wanted.emplace_back(described->getElementType(), described->getElementID());
            targets.push_back(action.target);
        }
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const ScreenElement& e = elements[i];
            // Looking only at earlier elements reports each clashing pair once, at the later of
            // the two.
            for (std::size_t j = 0; j < i; ++j)
                if (elements[j].type == e.type && elements[j].id == e.id)
                    problem(e.where, e.name + " stands for " + describe(e.type, e.id) + ", as " +
                                         elements[j].name + " does");
            // First direction: an element on the screen that no action of this chapter stands for.
            if (std::find(wanted.begin(), wanted.end(), std::pair{e.type, e.id}) == wanted.end())
                problem(e.where, e.name + " (" + describe(e.type, e.id) + ") has no action in " +
                                     chapterName + " of the product configuration");
        }
        // Opposite direction: an action with no element. There is no child to point to, so the
        // location given is the chapter's root.
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            const auto [type, id] = wanted[k];
            const bool shown = std::any_of(elements.begin(), elements.end(), [&](const ScreenElement& e) {
                return e.type == type && e.id == id;
            });
            if (!shown)
                problem(rootAt, chapterName + ": the action " + targets[k] + " (" + describe(type, id) +
                                    ") has no element on the chapter screen");
        }
    }
    return result;
}
