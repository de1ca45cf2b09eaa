#include "core/StackTrace.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <cctype>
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

void onError(void*, const char*, int) {}

void onSymbol(void* data, uintptr_t /*pc*/, const char* symbol, uintptr_t, uintptr_t) {
    if (symbol) static_cast<std::string*>(data)->assign(symbol);
}

bool isNameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }

// The debug information names a function briefly ("TestBody"); the symbol table has its
// whole name with namespaces, class and parameters. Use the symbol when it is the same
// function (an inlined frame shares its pc with the function it was inlined into).
std::string frameName(uintptr_t pc, const char* function) {
    if (function && std::strncmp(function, "_Z", 2) == 0) return demangle(function);
    std::string symbol;
    backtrace_syminfo(state(), pc, onSymbol, onError, &symbol);
    if (symbol.empty()) return function ? function : "?";
    std::string full = demangle(symbol.c_str());
    if (!function) return full;
    const std::string shortName(function);
    for (auto at = full.find(shortName); at != std::string::npos; at = full.find(shortName, at + 1)) {
        auto end = at + shortName.size();
        bool startsName = at == 0 || !isNameChar(full[at - 1]);
        bool endsName = end < full.size() && (full[end] == '(' || full[end] == '<');
        if (startsName && endsName) return full;
    }
    return shortName;
}

int onFrame(void* data, uintptr_t pc, const char* file, int line, const char* function) {
    auto* c = static_cast<Collector*>(data);
    if (c->skip > 0) {
        --c->skip;
        return 0;
    }
    if (!function && !file) return 0; // frames without symbols say nothing useful
    c->text += frameName(pc, function);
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

} // namespace

std::string captureStackTrace(int skipFrames) {
    Collector c;
    c.skip = skipFrames;
    if (auto* s = state()) backtrace_full(s, 1, onFrame, onError, &c);
    return c.text;
}

} // namespace platform
