#include "core/StackTrace.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

backtrace_state* state() {
    // libbacktrace's state is created once and is safe for concurrent use afterwards.
    static backtrace_state* s = backtrace_create_state(nullptr, /*threaded=*/1, nullptr, nullptr);
    return s;
}

struct Collector {
    std::string text;
    int skip = 0;
    int frames = 0;
};

std::string demangle(const char* name) {
    if (!name) return "?";
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status == 0 && out) {
        std::string result(out);
        std::free(out);
        return result;
    }
    return name;
}

int onFrame(void* data, uintptr_t /*pc*/, const char* file, int line, const char* function) {
    auto* c = static_cast<Collector*>(data);
    if (c->skip > 0) {
        --c->skip;
        return 0;
    }
    if (!function && !file) return 0; // frames without symbols say nothing useful
    c->text += demangle(function);
    if (file) {
        const char* base = std::strrchr(file, '/');
        c->text += " (";
        c->text += base ? base + 1 : file;
        c->text += ':';
        c->text += std::to_string(line);
        c->text += ')';
    }
    c->text += '\n';
    return ++c->frames >= 64 ? 1 : 0;
}

void onError(void*, const char*, int) {}

} // namespace

std::string captureStackTrace(int skipFrames) {
    Collector c;
    c.skip = skipFrames;
    if (auto* s = state()) backtrace_full(s, 1, onFrame, onError, &c);
    return c.text;
}

} // namespace platform
