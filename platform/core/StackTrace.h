#pragma once
// Call stacks. Taking one keeps only the addresses of its calls, which is cheap on any
// thread; the names are looked up when the text is asked for, in the symbol tables of the
// loaded files (never their debug information, which would cost tens of megabytes), and
// remembered per address.
//
// A frame reads "function (module+0xoffset)". The offset is the call's address inside its
// file: `addr2line -Cfie <file> 0xoffset` turns it into the source file and line, with the
// functions inlined there, against the very build that wrote it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StackTrace {
public:
    StackTrace() = default;

    // The calling thread's stack, starting at the caller of `capture` and leaving out the
    // innermost `skipFrames` frames beside it. At most 64 frames.
    static StackTrace capture(int skipFrames = 0);

    bool empty() const { return _calls.empty(); }
    std::size_t size() const { return _calls.size(); }
    // The demangled name of frame i's function; "?" when no symbol covers it.
    std::string function(std::size_t i) const;
    // Frame i as one line of text.
    std::string frame(std::size_t i) const;
    // Every frame, one a line, each line ending in "\n".
    std::string text() const;

    // A demangled function name without its return type, parameters and qualifiers:
    // "void a::b<int>(int) const" -> "a::b<int>", "(anonymous namespace)::f()" -> "(anonymous namespace)::f".
    static std::string_view qualifiedName(std::string_view function);

    // Leaves out the innermost frames as long as `own(function name)` holds: the frames of
    // the code that took the stack on a caller's behalf.
    template <class Pred> StackTrace& dropInnermost(Pred own) {
        std::size_t n = 0;
        while (n < _calls.size() && own(std::string_view(function(n))))
            ++n;
        _calls.erase(_calls.begin(), _calls.begin() + static_cast<std::ptrdiff_t>(n));
        return *this;
    }

private:
    std::vector<std::uintptr_t> _calls; // the address of each call, innermost first
};

// The calling thread's stack as text: StackTrace::capture(skipFrames).text() for the caller.
std::string captureStackTrace(int skipFrames = 0);

} // namespace platform
