#pragma once
// Content names (resource paths, streaming-asset names) come from data files, so a lookup
// must never leave its root folder. A name is refused when it is empty, absolute, holds a
// ".." component or a NUL character, or when following symbolic links would lead outside
// the root. Back-slashes count as separators, since content is often authored on Windows.

#include "io/Result.h"

#include <filesystem>
#include <string_view>

namespace platform {

// The path of `name` below `root`, checked as above. The target need not exist; the part
// that does exist is resolved through its links before the check.
Result<std::filesystem::path> confinedPath(const std::filesystem::path& root, std::string_view name);
// `root` resolved through its links (remembered: roots are fixed for a run).
Result<std::filesystem::path> resolvedRoot(const std::filesystem::path& root);

} // namespace platform
