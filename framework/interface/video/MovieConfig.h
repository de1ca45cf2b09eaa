#pragma once
// A movie request for the player scene, handed over in one static slot: recorded before
// the player scene is loaded, consumed when the player starts.

#include <memory>
#include <optional>
#include <string>

namespace KivUtils::Interface::Video {

class MovieConfig {
public:
    enum class MovieType { NORMAL = 0, STREAMING_ASSETS = 1, FORCED_TEMP_FILE = 2 };

    std::string targetMovie;
    // None: not given; "" for prevScene means: use the action list.
    std::optional<std::string> targetScene;
    std::optional<std::string> prevScene;
    bool showRestartAndContinue = false;
    bool useLoadingScreen = false;
    bool useActionListForNavigation = false;
    bool showControlUI = false;
    bool skipable = true;
    MovieType type = MovieType::NORMAL;
    bool hideBackButton = false;

    // Records a configuration, replacing any still waiting, and returns it.
    static std::shared_ptr<MovieConfig> Create(std::string targetMovie, std::optional<std::string> targetScene,
                                               std::optional<std::string> prevScene, bool skipable,
                                               bool useLoadingScreen, bool showControlUI, bool showRestartAndContinue,
                                               bool useActionListForNavigation, MovieType type, bool hideBackButton);
    // The waiting configuration (none when there is none); the slot is empty afterwards.
    static std::shared_ptr<MovieConfig> Consume();
    static bool Exists();
    // The waiting configuration without taking it.
    static std::shared_ptr<MovieConfig> lastInstance();
};

const char* toString(MovieConfig::MovieType type);
// Every field, for the log: "MovieConfig{targetMovie=logo.mp4, targetScene=Interface, ...}"
// (a missing scene is "none").
std::string toString(const MovieConfig& config);

} // namespace KivUtils::Interface::Video
