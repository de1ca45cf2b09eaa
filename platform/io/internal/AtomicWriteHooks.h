#pragma once
// Fault injection for crash tests of writeFileAtomically: called after the temporary file is
// complete and flushed, just before it is renamed over the target.

#include <filesystem>

namespace platform::internal {

using BeforeRenameHook = void (*)(const std::filesystem::path& temporary);
void setBeforeRenameHook(BeforeRenameHook hook);

} // namespace platform::internal
