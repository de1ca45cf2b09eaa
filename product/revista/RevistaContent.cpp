/*
 * Reads the magazine's JSON into a RevistaContent and lists what is wrong with it instead of
 * stopping at the first problem. A missing file or a root that is not an object ends the reading;
 * after that, a bad value only adds a problem. The spreads are read before the chapters and
 * contents, because the last step looks up each entry's page in them through hasPage.
 */
#include "revista/RevistaContent.h"

#include "io/Json.h"
#include "io/Resources.h"

#include <algorithm>

using platform::Json;

namespace {

// Null means the list was left out, which gives no problem. An entry without a text title or a
// whole page number is reported and skipped, and the others are kept.
std::vector<RevistaContent::Entry> readEntries(const Json& list, const std::string& where,
                                               std::vector<RevistaContent::Problem>& problems) {
    std::vector<RevistaContent::Entry> out;
    if (list.isNull()) return out;
    if (!list.isArray()) {
        problems.push_back({where, "expected an array of {\"title\", \"page\"}"});
        return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        auto page = item["page"].getInt();
        auto title = item["title"].getString();
        if (!page || !title) {
            problems.push_back(
                {where + "/" + std::to_string(i), "expected a \"title\" text and a whole \"page\" number"});
            continue;
        }
        out.push_back({title.value(), static_cast<std::int32_t>(page.value())});
    }
    return out;
}

} // namespace

RevistaContent RevistaContent::read() {
    RevistaContent content;
    auto text = platform::Resources::loadText(RESOURCE);
    if (!text) {
        content.problems.push_back({"", "no such file"});
        return content;
    }
    // Set before parsing, so found says that the file exists, not that it is readable.
    content.found = true;
    auto parsed = Json::parse(text.value());
    if (!parsed || !parsed->isObject()) {
        content.problems.push_back({"", parsed ? "expected a JSON object" : "not JSON: " + parsed.error()});
        return content;
    }
    const Json& root = parsed.value();
    content.title = root["title"].asString();
    // A folder key that is absent or not a text leaves the default from the struct in place.
    for (const char* key : {"spreadFolder", "detailFolder", "areaFolder"}) {
        const Json& value = root[key];
        if (value.isNull()) continue;
        if (!value.isString()) {
            content.problems.push_back({std::string("/") + key, "expected a text"});
            continue;
        }
        std::string& field = std::string_view(key) == "spreadFolder"   ? content.spreadFolder
                             : std::string_view(key) == "detailFolder" ? content.detailFolder
                                                                       : content.areaFolder;
        field = value.asString();
    }
    const Json& spreads = root["spreads"];
    if (!spreads.isArray() || spreads.size() == 0)
        content.problems.push_back({"/spreads", "expected a list of spreads"});
    // Lower than page 0, so that the first spread may start there.
    std::int32_t last = -1;
    for (std::size_t i = 0; i < spreads.size(); ++i) {
        const std::string where = "/spreads/" + std::to_string(i);
        std::vector<std::int32_t> pages;
        bool good = spreads[i].isArray() && spreads[i].size() > 0;
        for (const Json& n : spreads[i].items()) {
            auto page = n.getInt();
            if (!page)
                good = false;
            else
                pages.push_back(static_cast<std::int32_t>(page.value()));
        }
        // One bad number drops the whole spread, and so does an empty list. From here on pages has
        // an element, which front() and back() need.
        if (!good) {
            content.problems.push_back({where, "expected a list of whole page numbers"});
            continue;
        }
        // Comparing with 0 rather than 1 also catches negative odd numbers, whose remainder is -1.
        if (pages.front() % 2 != 0)
            content.problems.push_back(
                {where, "a spread starts on an even page, not on " + std::to_string(pages.front())});
        // Checks against the last page of the spread kept before, then inside the spread: after
        // [2, 3], [4, 5] passes, while [2, 5] or [4, 4] is reported. The spread is kept even so.
        bool increasing = pages.front() > last;
        for (std::size_t k = 1; k < pages.size(); ++k)
            increasing = increasing && pages[k] > pages[k - 1];
        if (!increasing) content.problems.push_back({where, "page numbers must grow from spread to spread"});
        last = pages.back();
        content.spreads.push_back(std::move(pages));
    }
    content.chapters = readEntries(root["chapters"], "/chapters", content.problems);
    content.contents = readEntries(root["contents"], "/contents", content.problems);
    for (const auto& [list, name] :
         {std::pair{&content.chapters, "/chapters/"}, std::pair{&content.contents, "/contents/"}})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!content.hasPage((*list)[i].page))
                content.problems.push_back({name + std::to_string(i) + "/page",
                                            "no spread holds page " + std::to_string((*list)[i].page)});
    return content;
}

bool RevistaContent::hasPage(std::int32_t page) const {
    return std::any_of(spreads.begin(), spreads.end(), [&](const std::vector<std::int32_t>& s) {
        return std::find(s.begin(), s.end(), page) != s.end();
    });
}

// Counts the numbers as listed, so a page named twice counts twice.
std::size_t RevistaContent::pageCount() const {
    std::size_t n = 0;
    for (const auto& s : spreads)
        n += s.size();
    return n;
}
