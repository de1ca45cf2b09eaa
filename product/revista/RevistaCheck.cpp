/*
 * Checks a magazine's content on disk and reports the problems it finds instead of stopping at the
 * first. The content description is read first, since it names the spreads and the folders the
 * rest depends on. Then come the pictures of each spread and its pages, and last the area files,
 * whose names are matched against the same spreads and whose areas are checked one by one.
 * Everything goes into one ContentCheck: problems with file and place, the number of files and a
 * summary line.
 */
#include "revista/RevistaCheck.h"

#include "interface/revista/areas/DefaultAreaManager.h"
#include "io/ConfinedPath.h"
#include "io/Files.h"
#include "io/Paths.h"
#include "io/Resources.h"
#include "revista/RevistaContent.h"

#include <algorithm>
#include <filesystem>

using namespace platform;
using KivUtils::Interface::VirtualRevista::Areas::DefaultAreaManager;
using KivUtils::Interface::VirtualRevista::Areas::Metadata::VirtualRevistAreas;

namespace {

// Takes a path without its extension and accepts any of the three.
bool picture(const std::string& path) {
    return bool(Resources::resolveResource(path, {"png", "jpg", "jpeg"}));
}

} // namespace

ContentCheck checkRevista(const std::string& pictureFolder) {
    ContentCheck result;
    const std::string file = std::string(RevistaContent::RESOURCE) + ".json";
    const RevistaContent content = RevistaContent::read();
    for (const auto& p : content.problems)
        result.problems.push_back({file, p.where, p.text});
    // With no description there are no folders to look in; problems already copied are still
    // returned.
    if (!content.found) return result;
    result.files = 1;

    std::size_t details = 0;
    for (std::size_t i = 0; i < content.spreads.size(); ++i) {
        const auto& pages = content.spreads[i];
        std::string name;
        // Pages 4 and 5 give "4-5", a lone page 1 gives "1".
        for (std::size_t k = 0; k < pages.size(); ++k)
            name += (k ? "-" : "") + std::to_string(pages[k]);
        const std::string where = "/spreads/" + std::to_string(i);
        if (!picture(content.spreadFolder + name))
            result.problems.push_back(
                {file, where, "the spread picture " + content.spreadFolder + name + " is missing"});
        for (std::int32_t page : pages)
            for (int k = 1; k <= 2; ++k) {
                // Page 4 needs 4_1 and 4_2.
                const std::string detail =
                    content.detailFolder + std::to_string(page) + "_" + std::to_string(k);
                if (picture(detail))
                    ++details;
                else
                    result.problems.push_back({file, where, "the detail picture " + detail + " is missing"});
            }
    }

    std::size_t areas = 0;
    auto folder = confinedPath(Paths::resourcesFolder(), content.areaFolder);
    std::error_code ec;
    // A missing area folder adds no problem; the areas then count as 0.
    if (folder && std::filesystem::is_directory(folder.value(), ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.value(), ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory order is unspecified, so sorting keeps the report the same from run to run.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            const std::string areaFile = content.areaFolder + "/" + path.filename().string();
            ++result.files;
            const std::string stem = path.stem().string();
            std::int32_t page = -1;
            // Only "Page" followed by one to seven digits passes, so stoi() gets a number that
            // fits: Page12 gives 12, Page or PageX leaves -1.
            if (stem.rfind("Page", 0) == 0 && stem.size() > 4 &&
                std::all_of(stem.begin() + 4, stem.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                stem.size() < 12)
                page = std::stoi(stem.substr(4));
            const bool spreadStart =
                std::any_of(content.spreads.begin(), content.spreads.end(),
                            [&](const auto& s) { return !s.empty() && s.front() == page; });
            // With pages 4 and 5 in a spread, Page4 fits and Page5 is reported. The file's areas
            // are still checked.
            if (!spreadStart)
                result.problems.push_back({areaFile, "",
                                           "not the areas of a spread: the name must be Page<N>.json with N "
                                           "the first page of a spread"});
            // An unreadable file and bad JSON end in the same message.
            auto text = readTextFile(path);
            auto data = text ? VirtualRevistAreas::fromJson(text.value()) : std::nullopt;
            if (!data) {
                result.problems.push_back(
                    {areaFile, "", "not readable as page areas (a JSON object with \"Areas\")"});
                continue;
            }
            for (std::size_t i = 0; i < data->Areas().size(); ++i) {
                const auto& area = data->Areas()[i];
                const std::string where = "/Areas/" + std::to_string(i);
                if (!area.Rect()) {
                    result.problems.push_back({areaFile, where, "the area has no \"Rect\""});
                    continue;
                }
                // A refused name stops here, before it becomes part of a picture path.
                if (auto problem = DefaultAreaManager::NameProblem(area.Metadata)) {
                    result.problems.push_back({areaFile, where + "/Metadata",
                                               "the name \"" + area.Metadata + "\" is refused: " + *problem});
                    continue;
                }
                if (!(area.Rect()->width > 0) || !(area.Rect()->height > 0))
                    result.problems.push_back({areaFile, where + "/Rect", "the rectangle is empty"});
                const std::string pic = pictureFolder + "/" + area.Metadata;
                if (!picture(pic))
                    result.problems.push_back(
                        {areaFile, where + "/Metadata", "the picture " + pic + " is missing"});
                // Counts areas with an empty rectangle or a missing picture too; those without a
                // rectangle or with a refused name were skipped above.
                ++areas;
            }
        }
    }
    result.details.push_back("pages: " + std::to_string(content.pageCount()) +
                             ", details: " + std::to_string(details) + ", areas: " + std::to_string(areas));
    return result;
}
