#pragma once
#include <string>

namespace platform {

// The calling thread's stack as text, one frame per line ("function (file:line)"),
// demangled, leaving out the innermost `skipFrames` frames beside this function itself.
std::string captureStackTrace(int skipFrames = 0);

} // namespace platform
