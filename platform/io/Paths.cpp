/*
 * Works out the application's folders from a configuration, the environment and fixed fallbacks,
 * and keeps the answer. The configuration and the computed folders sit in one shared state behind
 * a mutex. The first getter after start-up, configure or reset runs resolve, and later getters
 * copy the stored result, so a change to the environment goes unnoticed until the next configure
 * or reset. Of the getters, only persistentDataFolder creates its folder on disk.
 */
#include "io/Paths.h"

#include "core/Log.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {
namespace fs = std::filesystem;
namespace {

struct Resolved {
    fs::path data, assets, documents, appData;
};

struct State {
    std::mutex mutex;
    PathsConfig config;
    std::optional<Resolved> resolved; // computed on first use
    // Set by the first logged failure and cleared by configure and reset, so a folder that cannot
    // be created is logged once per configuration, not at each call.
    bool dataFolderFailureLogged = false;
};

State& state() {
    static State s;
    return s;
}

// XDG ignores relative values: they are treated as unset.
std::optional<fs::path> absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

fs::path homeFolder() {
    if (auto home = absoluteEnv("HOME")) return *home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means the user has no entry, so both are tested. pw_dir
    // points into buffer, which is gone after the return; converting it to a path copies the text
    // first.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return fs::temp_directory_path();
}

fs::path configHome() {
    return absoluteEnv("XDG_CONFIG_HOME").value_or(homeFolder() / ".config");
}

// user-dirs.dirs holds lines such as XDG_DOCUMENTS_DIR="$HOME/Documents".
std::optional<fs::path> userDirFromFile(std::string_view key) {
    std::ifstream in(configHome() / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        std::string_view l(line);
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t'))
            l.remove_prefix(1);
        // The character after the key must be '=', which keeps a longer name that begins with the
        // key from matching. The size test comes first so that the index stays in range.
        if (!l.starts_with(key) || l.size() <= key.size() || l[key.size()] != '=') continue;
        l.remove_prefix(key.size() + 1);
        if (l.size() < 2 || l.front() != '"') continue;
        auto close = l.find('"', 1);
        if (close == std::string_view::npos) continue;
        std::string_view value = l.substr(1, close - 1);
        if (value.starts_with("$HOME")) {
            value.remove_prefix(5);
            // Appending a path with a leading slash would replace the home folder instead of
            // extending it. "$HOME/Documents" is cut to "/Documents", then to "Documents", and
            // gives /home/u/Documents for the home /home/u.
            while (value.starts_with("/"))
                value.remove_prefix(1);
            return homeFolder() / fs::path(value);
        }
        if (value.starts_with("/")) return fs::path(value);
    }
    return std::nullopt;
}

fs::path executableFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path absoluteOrEmpty(const fs::path& p) {
    // Empty means that the default applies, so it must not turn into the working folder.
    if (p.empty()) return p;
    std::error_code ec;
    auto abs = fs::absolute(p, ec);
    return (ec ? p : abs).lexically_normal();
}

Resolved resolve(const PathsConfig& c) {
    Resolved r;
    // A configured folder is used as it stands, while the default gets the product name appended:
    // for product "Demo" and home /home/u, without XDG_DATA_HOME, it is /home/u/.local/share/Demo.
    r.data = !c.dataFolder.empty()
                 ? c.dataFolder
                 : absoluteEnv("XDG_DATA_HOME").value_or(homeFolder() / ".local" / "share") / c.productName;
    if (!c.assetsRoot.empty()) {
        r.assets = c.assetsRoot;
    } else {
        std::error_code ec;
        auto besideExe = executableFolder() / "assets";
        r.assets = fs::is_directory(besideExe, ec) ? besideExe : absoluteOrEmpty("assets");
    }
    if (!c.documentsFolder.empty()) {
        r.documents = c.documentsFolder;
    } else if (auto env = absoluteEnv("XDG_DOCUMENTS_DIR")) {
        r.documents = *env;
    } else {
        r.documents = userDirFromFile("XDG_DOCUMENTS_DIR").value_or(homeFolder() / "Documents");
    }
    r.appData = !c.applicationDataFolder.empty() ? c.applicationDataFolder : configHome();
    return r;
}

// Returns a copy, since another thread may clear the stored folders once the lock is released.
Resolved resolved() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.resolved) s.resolved = resolve(s.config);
    return *s.resolved;
}

} // namespace

void Paths::configure(PathsConfig config) {
    // Checked before the state is touched, so a refused name leaves the old configuration in
    // force. A slash or ".." could lead the default data folder out of the data home.
    if (config.productName.empty() || config.productName.find('/') != std::string::npos ||
        config.productName == "." || config.productName == "..")
        throw std::invalid_argument("The product name must be a plain folder name.");
    for (auto* p :
         {&config.assetsRoot, &config.dataFolder, &config.documentsFolder, &config.applicationDataFolder})
        *p = absoluteOrEmpty(*p);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.config = std::move(config);
    s.resolved.reset();
    s.dataFolderFailureLogged = false;
}

void Paths::reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.config = PathsConfig{};
    s.resolved.reset();
    s.dataFolderFailureLogged = false;
}

PathsConfig Paths::config() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.config;
}

fs::path Paths::persistentDataFolder() {
    auto folder = resolved().data;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        auto& s = state();
        std::unique_lock lock(s.mutex);
        if (!s.dataFolderFailureLogged) {
            s.dataFolderFailureLogged = true;
            // The mutex is not recursive, so it is released before logging: a logger that asked
            // for a folder here would lock it a second time.
            lock.unlock();
            Console::logError("Could not create the data folder " + folder.string() + ": " + ec.message());
        }
    }
    return folder;
}

fs::path Paths::assetsRoot() {
    return resolved().assets;
}
fs::path Paths::resourcesFolder() {
    return resolved().assets / "Resources";
}
fs::path Paths::streamingAssetsFolder() {
    return resolved().assets / "StreamingAssets";
}
fs::path Paths::documentsFolder() {
    return resolved().documents;
}
fs::path Paths::applicationDataFolder() {
    return resolved().appData;
}

} // namespace platform
