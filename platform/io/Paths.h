#pragma once
// The application's folders. The runtime (or a test) configures them once at start-up;
// without configuration they follow the XDG base-directory rules.
//
//   persistent data   <dataFolder>, else $XDG_DATA_HOME/<product>, else ~/.local/share/<product>
//   resources         <assetsRoot>/Resources
//   streaming assets  <assetsRoot>/StreamingAssets
//   documents         <documentsFolder>, else XDG_DOCUMENTS_DIR (environment, then
//                     $XDG_CONFIG_HOME/user-dirs.dirs), else ~/Documents
//   application data  <applicationDataFolder>, else $XDG_CONFIG_HOME, else ~/.config
//                     (the per-user settings root shared by applications, where marker
//                     files such as a logging switch are placed by hand)
//
// The assets root defaults to "assets" beside the executable when that folder exists,
// else "assets" in the working folder.

#include <filesystem>
#include <string>

namespace platform {

struct PathsConfig {
    std::string productName = "KivWorkbook";
    std::filesystem::path assetsRoot;            // empty: the default above
    std::filesystem::path dataFolder;            // empty: the XDG data folder of the product
    std::filesystem::path documentsFolder;       // empty: the XDG documents folder
    std::filesystem::path applicationDataFolder; // empty: the XDG config folder
};

class Paths {
public:
    // Replaces the configuration; relative folders are made absolute against the working
    // folder now, so a later change of working folder moves nothing. A product name that is
    // not a plain folder name is refused with std::invalid_argument.
    static void configure(PathsConfig config);
    // Back to the unconfigured defaults (tests).
    static void reset();
    static PathsConfig config();

    // Created when missing (a failure is logged; the path is returned all the same).
    static std::filesystem::path persistentDataFolder();
    static std::filesystem::path assetsRoot();
    static std::filesystem::path resourcesFolder();
    static std::filesystem::path streamingAssetsFolder();
    static std::filesystem::path documentsFolder();
    static std::filesystem::path applicationDataFolder();
};

} // namespace platform
