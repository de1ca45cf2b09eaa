/*
 * Supplies the named checks a ContentValidator runs, and implements two of them here: one for the
 * product configuration file and one for the chapters listed in it. Both read the configuration
 * afresh into a local object and return a count with a list of problems. Errors met while reading
 * are collected by the first check only; the second leaves them out, so one fault is not listed
 * twice.
 */
#include "ContentChecks.h"

#include "book/BookCheck.h"
#include "Scenes.h"

#include "core/Log.h"
#include "core/SceneManager.h"
#include "interface/ChapterCheck.h"
#include "interface/LoadingScreenTextConfig.h"
#include "interface/ProductConfig.h"
#include "interface/revista/assets/AreaLoader.h"
#include "io/Resources.h"
#include "revista/RevistaCheck.h"
#include "scenes/InterfaceCapitol/ChapterScreenCheck.h"
#include "scenes/Startup/StartupScene.h"
#include "tests/TestDataCheck.h"

#include <filesystem>

namespace {

using namespace platform;

// The product configuration is read as the start-up reads it; each error its reader logs
// ("Product configuration <file>: <entry> ...") becomes a problem of the file.
ContentCheck checkProductConfig() {
    ContentCheck result;
    if (!Resources::resolveResource(ProductConfigResource)) {
        result.problems.push_back({ProductConfigResource, "", "no such file"});
        return result;
    }
    // Set only once the file is found: a missing file gives a count of 0 and one problem.
    result.files = 1;
    const std::string prefix = std::string("Product configuration ") + ProductConfigResource + ": ";
    // The reader's errors are picked up from the log, so the subscription must be in place before
    // readFile. rfind with position 0 tests only the start of the text, so a message that mentions
    // the prefix further on is not taken. The prefix is then cut off, as the problem carries the
    // file name itself.
    const auto listener = Console::subscribe([&](const LogMessage& m) {
        if (m.kind == LogKind::Error && m.text.rfind(prefix, 0) == 0)
            result.problems.push_back({ProductConfigResource, "", m.text.substr(prefix.size())});
    });
    KivUtils::Interface::ProductConfig config;
    config.readFile(ProductConfigResource);
    // The listener holds references to result and prefix, which end with this function, so it has
    // to leave the console before the return.
    Console::unsubscribe(listener);
    return result;
}

// The chapters of the product configuration, as the start-up checks them against the scenes
// the application registers, and each lesson's movie in the streaming assets.
ContentCheck checkChapters() {
    ContentCheck result;
    if (!Resources::resolveResource(ProductConfigResource)) return result; // the product configuration's own problem
    // A local manager, filled only to answer which scene names exist; no scene is loaded here.
    SceneManager scenes;
    registerScenes(scenes);
    auto exists = [&scenes](const std::string& name) { return scenes.isRegistered(name); };
    KivUtils::Interface::ProductConfig config;
    config.readFile(ProductConfigResource); // its read errors belong to the product configuration
    // Counts chapters, not files, for this check.
    result.files = config.chapters.size();
    using KivUtils::Interface::InterfacePlayList::ActionType;
    for (std::size_t c = 0; c < config.chapters.size(); ++c) {
        const auto& actions = config.chapters[c].elements;
        const std::string chapter = "/chapters/" + std::to_string(c);
        for (auto& p : KivUtils::Interface::InterfacePlayList::checkChapter(int(c), actions, exists)) {
            // A negative action index marks a problem of the chapter as a whole. Indices count
            // from 0: chapter 2, action 4, field "target" gives /chapters/2/elements/4/target,
            // while action -1 gives /chapters/2.
            std::string where = p.action < 0 ? chapter : chapter + "/elements/" + std::to_string(p.action) + "/" + p.field;
            result.problems.push_back({ProductConfigResource, where, p.text});
        }
        for (std::size_t a = 0; a < actions.size(); ++a) {
            if (actions[a].type != ActionType::MOVIE) continue;
            const std::string movie = actions[a].target + ".mp4";
            auto path = Resources::streamingAssetPath(movie);
            // With an error code, is_regular_file returns false on a file system error instead of
            // throwing, so an unreadable path is reported like a missing movie and the loop goes
            // on.
            std::error_code ec;
            if (!path || !std::filesystem::is_regular_file(path.value(), ec))
                result.problems.push_back({ProductConfigResource, chapter + "/elements/" + std::to_string(a) + "/target",
                                           "chapter " + std::to_string(c) + " (cap" + std::to_string(c + 1) +
                                               "), action " + std::to_string(a) + " (" + actions[a].ToString() +
                                               "): the movie " + movie + " is not in the streaming assets"});
        }
    }
    return result;
}

} // namespace

void addContentChecks(ContentValidator& validator) {
    validator.add("layouts", checkLayouts);
    validator.add("prefabs", checkPrefabs);
    validator.add("theme", checkTheme);
    validator.add("product configuration", checkProductConfig);
    validator.add("chapters", checkChapters);
    validator.add("loading text", [] { return ContentCheck{1, KivUtils::Interface::LoadingScreenTextConfig::Check()}; });
    validator.add("book", checkBook);
    // Reads the configuration again, because the checks share no data and can run in any order.
    validator.add("chapter screen", [] {
        KivUtils::Interface::ProductConfig config;
        config.readFile(ProductConfigResource);
        return checkChapterScreen(config.chapters);
    });
    validator.add("test data", checkTestData);
    validator.add("magazine", [] {
        return checkRevista(KivUtils::Interface::VirtualRevista::Assets::AreaLoader::pictureFolder(SceneNames::Revista));
    });
}
