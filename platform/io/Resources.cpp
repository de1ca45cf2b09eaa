/*
 * Turns resource names into files under the resources folder and reads them. A name goes through
 * lookUpOnce to a process-wide table of files found earlier and, if it is not there, to lookUp,
 * which keeps the path inside the root and tries extensions. The outcome is a file, a refusal or
 * neither, and toResult makes the last two into different errors. Refusals and read errors are
 * logged on the way; a name that is simply not found is only reported to the caller. Streaming
 * assets skip the table and the extensions.
 */
#include "io/Resources.h"

#include "core/Log.h"
#include "io/ConfinedPath.h"
#include "io/Files.h"
#include "io/Paths.h"

#include <mutex>
#include <system_error>
#include <unordered_map>

namespace platform {
namespace fs = std::filesystem;
namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// For the base "logo" this accepts "logo.png" but not "logo.png.bak". A folder that cannot be
// listed gives no match.
std::optional<fs::path> anyExtension(const fs::path& base) {
    auto stem = base.filename().string() + ".";
    std::optional<fs::path> best;
    std::error_code ec;
    for (fs::directory_iterator it(base.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        auto name = it->path().filename().string();
        if (name.size() <= stem.size() || !name.starts_with(stem)) continue;
        if (name.find('.', stem.size()) != std::string::npos) continue; // single extension only
        if (!isFile(it->path())) continue;
        // Directory order is unspecified, so the smallest name wins: logo.jpg is chosen over
        // logo.png whichever is listed first.
        if (!best || name < best->filename().string()) best = it->path();
    }
    return best;
}

// Either a file, a refusal, or neither (not found).
struct Lookup {
    std::optional<fs::path> file;
    std::string refusal;
};

Lookup refusal(std::string error) {
    Console::logError(error);
    return {std::nullopt, std::move(error)};
}

// Confinement is checked again on the chosen file: an extension could select a link.
Lookup lookUp(const fs::path& root, std::string_view path, const std::vector<std::string>& extensions) {
    auto base = confinedPath(root, path);
    if (!base) return refusal(base.error());
    std::optional<fs::path> found;
    if (isFile(*base)) {
        found = *base;
    } else if (!extensions.empty()) {
        for (const auto& ext : extensions) {
            // The extension is appended, not substituted: "v1.2" with "txt" or ".txt" becomes
            // "v1.2.txt". The first one in the list that names a file wins.
            fs::path candidate = base->string() + (ext.starts_with('.') ? "" : ".") + ext;
            if (isFile(candidate)) {
                found = candidate;
                break;
            }
        }
    } else {
        found = anyExtension(*base);
    }
    if (!found) return {};
    auto resolved = resolvedRoot(root);
    if (!resolved) return refusal(resolved.error());
    // confinedPath takes a name under the root, so the found path is made relative again:
    // /app/Resources/ui/a.png under the resolved root /app/Resources gives ui/a.png.
    auto checked = confinedPath(root, found->lexically_relative(*resolved).string());
    if (!checked) return refusal(checked.error());
    return {*checked, {}};
}

// Lookups that found a file, by root, name and extensions. Resolving a name walks the
// filesystem several times over (every link resolved, confinement checked twice), and a
// scene's layout names hundreds. The packaged content does not change while the program runs;
// a remembered file that has gone, or has become a link, is looked up afresh.
class FoundFiles {
public:
    Lookup find(const fs::path& root, std::string_view path, const std::vector<std::string>& extensions) {
        // The root is part of the key, so entries from before a reconfiguration do not answer for
        // a new root. The zero characters keep the lists {"ab"} and {"a", "b"} apart.
        std::string key = root.native();
        key += '\0';
        key += path;
        for (const auto& ext : extensions) (key += '\0') += ext;
        {
            std::lock_guard lock(_mutex);
            if (auto it = _found.find(key); it != _found.end()) {
                std::error_code ec;
                if (fs::symlink_status(it->second, ec).type() == fs::file_type::regular) return {it->second, {}};
                _found.erase(it);
            }
        }
        // Runs without the lock so that slow lookups do not block one another. Two threads may
        // resolve the same name at once; the later result overwrites the earlier.
        Lookup found = lookUp(root, path, extensions);
        // Misses and refusals are not remembered, so a file added later is found and a refusal is
        // logged at each attempt.
        if (found.file) {
            std::lock_guard lock(_mutex);
            _found.insert_or_assign(std::move(key), *found.file);
        }
        return found;
    }

private:
    std::mutex _mutex;
    std::unordered_map<std::string, fs::path> _found;
};

Lookup lookUpOnce(const fs::path& root, std::string_view path, const std::vector<std::string>& extensions) {
    static FoundFiles* files = new FoundFiles(); // never destroyed: threads may look up while the program exits
    return files->find(root, path, extensions);
}

Result<fs::path> toResult(Lookup found, std::string_view path) {
    if (found.file) return *found.file;
    if (!found.refusal.empty()) return Failure{found.refusal};
    return Failure{"Resource not found: " + std::string(path)};
}

template <class Data> Result<Data> load(std::string_view path, Result<Data> (*read)(const fs::path&)) {
    auto file = Resources::findResource(path, Resources::textExtensions());
    if (!file) return Failure{file.error()};
    auto data = read(*file);
    // The lookup has logged its own refusals, so only read errors are logged here.
    if (!data) Console::logError(data.error());
    return data;
}

} // namespace

const std::vector<std::string>& Resources::textExtensions() {
    // The order is the priority: for "menu", menu.txt is taken before menu.json.
    static const std::vector<std::string> list{".txt",  ".json", ".xml", ".csv",
                                               ".yaml", ".html", ".htm", ".bytes"};
    return list;
}

std::optional<fs::path> Resources::resolveResource(std::string_view path,
                                                   const std::vector<std::string>& extensions) {
    // Drops the refusal text, so a refused name looks the same to the caller as a missing file;
    // the log tells them apart.
    return lookUpOnce(Paths::resourcesFolder(), path, extensions).file;
}

Result<fs::path> Resources::findResource(std::string_view path, const std::vector<std::string>& extensions) {
    return toResult(lookUpOnce(Paths::resourcesFolder(), path, extensions), path);
}

Result<std::string> Resources::loadText(std::string_view path) {
    return load<std::string>(path, &readTextFile);
}
Result<Bytes> Resources::loadBytes(std::string_view path) {
    return load<Bytes>(path, &readBinaryFile);
}

Result<fs::path> Resources::streamingAssetPath(std::string_view name) {
    auto p = confinedPath(Paths::streamingAssetsFolder(), name);
    if (!p) Console::logError(p.error());
    return p;
}

} // namespace platform
