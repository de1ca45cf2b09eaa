/*
 * Hands one movie request from the code that asks for a movie to the player that shows it. Create
 * fills a MovieConfig and puts it in a single static slot; Consume takes it out, while Exists and
 * lastInstance look without taking. The slot holds one request at most, so a second Create before
 * Consume makes it let go of the first. The toString functions turn a request into text.
 */
#include "interface/video/MovieConfig.h"

#include "common/StaticSlot.h"

#include <utility>

namespace KivUtils::Interface::Video {

namespace {
struct MovieSlot {
    std::shared_ptr<MovieConfig> last;
};
MovieSlot& slot() { return Common::staticSlot<MovieSlot>(); }
} // namespace

std::shared_ptr<MovieConfig> MovieConfig::Create(std::string targetMovie, std::optional<std::string> targetScene,
                                                 std::optional<std::string> prevScene, bool skipable,
                                                 bool useLoadingScreen, bool showControlUI,
                                                 bool showRestartAndContinue, bool useActionListForNavigation,
                                                 MovieType type, bool hideBackButton) {
    auto c = std::make_shared<MovieConfig>();
    c->targetMovie = std::move(targetMovie);
    c->targetScene = std::move(targetScene);
    c->prevScene = std::move(prevScene);
    c->skipable = skipable;
    c->useLoadingScreen = useLoadingScreen;
    c->showControlUI = showControlUI;
    c->showRestartAndContinue = showRestartAndContinue;
    c->useActionListForNavigation = useActionListForNavigation;
    c->type = type;
    c->hideBackButton = hideBackButton;
    // The slot and the caller share this one object, so a field changed through the returned
    // pointer is also seen by whoever consumes it.
    slot().last = c;
    return c;
}

// The exchange takes and empties in one step: the first call returns the request, a second without
// a Create between returns null.
std::shared_ptr<MovieConfig> MovieConfig::Consume() { return std::exchange(slot().last, nullptr); }

bool MovieConfig::Exists() { return slot().last != nullptr; }

std::shared_ptr<MovieConfig> MovieConfig::lastInstance() { return slot().last; }

const char* toString(MovieConfig::MovieType type) {
    switch (type) {
    case MovieConfig::MovieType::NORMAL: return "NORMAL";
    case MovieConfig::MovieType::STREAMING_ASSETS: return "STREAMING_ASSETS";
    case MovieConfig::MovieType::FORCED_TEMP_FILE: return "FORCED_TEMP_FILE";
    }
    // Reached by a number cast to the enumeration that has no name there; it prints as NORMAL.
    return "NORMAL";
}

std::string toString(const MovieConfig& c) {
    auto scene = [](const std::optional<std::string>& s) { return s ? *s : std::string("none"); };
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return "MovieConfig{targetMovie=" + c.targetMovie + ", targetScene=" + scene(c.targetScene) +
           ", prevScene=" + scene(c.prevScene) + ", skipable=" + flag(c.skipable) +
           ", useLoadingScreen=" + flag(c.useLoadingScreen) + ", showControlUI=" + flag(c.showControlUI) +
           ", showRestartAndContinue=" + flag(c.showRestartAndContinue) +
           ", useActionListForNavigation=" + flag(c.useActionListForNavigation) + ", type=" + toString(c.type) +
           ", hideBackButton=" + flag(c.hideBackButton) + "}";
}

} // namespace KivUtils::Interface::Video
