/*
 * Turns a content name into a resolved path below a root folder, or into a failure that quotes the
 * name. The name is first checked as text and rebuilt from its plain components, then joined to
 * the resolved root and resolved through links, and the result is compared with the root. Resolved
 * roots are kept in a map shared by all threads under a mutex.
 */
#include "io/ConfinedPath.h"

#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;
namespace {

// Compares whole components rather than characters, so /data/assets2 does not count as inside
// /data/assets. A path equal to the root passes.
bool isWithin(const fs::path& inner, const fs::path& root) {
    auto r = root.begin(), i = inner.begin();
    for (; r != root.end(); ++r, ++i) {
        if (r->empty()) continue; // a trailing separator leaves an empty last element
        if (i == inner.end() || *i != *r) return false;
    }
    return true;
}

// Control characters are shown escaped so that the log line stays whole.
std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

Failure refused(std::string_view name, std::string_view why) {
    return Failure{"Refused content path " + quoted(name) + ": " + std::string(why)};
}

} // namespace

// The roots are the few configured folders, looked up for every resource: each is resolved
// through its links once.
Result<fs::path> resolvedRoot(const fs::path& root) {
    static std::mutex mutex;
    static std::map<fs::path, fs::path> resolved;
    std::lock_guard lock(mutex);
    // The key is the root as the caller spelled it. Failures are not stored, so a later call tries
    // again.
    if (auto it = resolved.find(root); it != resolved.end()) return it->second;
    std::error_code ec;
    auto canonical = fs::weakly_canonical(root, ec);
    if (ec) return Failure{"Could not resolve the folder " + root.string() + ": " + ec.message()};
    return resolved.emplace(root, canonical).first->second;
}

Result<fs::path> confinedPath(const fs::path& root, std::string_view name) {
    if (name.empty()) return refused(name, "the name is empty");
    if (name.find('\0') != std::string_view::npos) return refused(name, "the name holds a NUL character");
    // Separators are unified before the checks below, so that "\maps\a" is refused as absolute and
    // "a\..\b" is seen to hold "..".
    std::string normalised(name);
    for (auto& c : normalised)
        if (c == '\\') c = '/';
    if (normalised.front() == '/') return refused(name, "absolute paths are not allowed");

    fs::path relative;
    for (const auto& part : fs::path(normalised)) {
        if (part == "..") return refused(name, "\"..\" is not allowed");
        if (part.empty() || part == ".") continue;
        relative /= part;
    }
    if (relative.empty()) return refused(name, "the name names no file");

    auto canonicalRoot = resolvedRoot(root);
    if (!canonicalRoot) return Failure{canonicalRoot.error()};
    std::error_code ec;
    auto candidate = *canonicalRoot / relative;
    auto resolved = fs::weakly_canonical(candidate, ec);
    if (ec) return Failure{"Could not resolve " + candidate.string() + ": " + ec.message()};
    // Links in the existing part have been followed by now, so only this comparison can notice one
    // that leaves the root.
    if (!isWithin(resolved, *canonicalRoot))
        return refused(name, "it leads outside " + root.string() + " through a symbolic link");
    return resolved;
}

} // namespace platform
