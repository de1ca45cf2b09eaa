/*
 * Walks the calling thread's stack through the unwinder and keeps bare addresses; names are worked
 * out later, when a caller asks for function(), frame() or text(). Those go to one process-wide
 * Symbolizer, which finds the loaded module holding the address, turns the address into one
 * relative to that module's file, and searches a SymbolTable read from the ELF file on disk. Both
 * the answers and the tables are cached under a single mutex, so the first lookup in a module pays
 * for reading its file. qualifiedName() stands apart: it only parses text.
 */
#include "core/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>
#include <unwind.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace platform {
namespace {

constexpr int MAX_FRAMES = 64;
// Distinct call sites remembered; a program has far fewer that log, the bound only keeps a
// pathological run from growing without end.
constexpr std::size_t MAX_REMEMBERED = 16384;

// State passed through the unwinder's void pointer. `calls` is borrowed from capture(), and `skip`
// counts the frames still to be dropped.
struct Walk {
    std::vector<std::uintptr_t>* calls;
    int skip;
};

_Unwind_Reason_Code onUnwindFrame(_Unwind_Context* context, void* data) {
    auto* walk = static_cast<Walk*>(data);
    int beforeInstruction = 0;
    auto ip = static_cast<std::uintptr_t>(_Unwind_GetIPInfo(context, &beforeInstruction));
    if (ip == 0) return _URC_END_OF_STACK;
    if (walk->skip > 0) {
        --walk->skip;
        return _URC_NO_REASON;
    }
    // A return address points after its call, possibly into the next line or function.
    walk->calls->push_back(beforeInstruction ? ip : ip - 1);
    // Tested after the push, so the 64th address is kept and then the walk ends. Skipped frames
    // don't count towards the limit.
    return walk->calls->size() >= MAX_FRAMES ? _URC_END_OF_STACK : _URC_NO_REASON;
}

// __cxa_demangle allocates its result with malloc, hence the copy and the free. A symbol it can't
// demangle, such as "main", comes back unchanged.
std::string demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status == 0 && out) {
        std::string result(out);
        std::free(out);
        return result;
    }
    std::free(out);
    return name;
}

// A position past the end counts as no name character, so callers may look one step beyond the
// text. The cast is needed because isalnum is undefined for negative char values.
bool isNameChar(std::string_view text, std::size_t at) {
    return at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_');
}

std::string baseName(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Reads exactly `size` bytes at `offset`.
bool readAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
    auto* out = static_cast<char*>(into);
    while (size > 0) {
        // pread may deliver less than asked, so the loop continues where it stopped. An error or
        // the end of the file before the last byte fails the whole read.
        ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (n <= 0) return false;
        out += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// The functions of one file's full symbol table (.symtab), by their link-time address; for a
// file stripped of it, its exported functions (.dynsym).
class SymbolTable {
public:
    static std::unique_ptr<SymbolTable> load(const std::string& path);

    // upper_bound finds the first function that starts after the address, so the one before it is
    // the candidate. A function at 0x100 with size 0x20 covers 0x11f but not 0x120; size zero
    // counts as one byte. An address in a gap gives nullptr. The result points into _names and
    // lives as long as the table.
    const char* find(std::uintptr_t address) const {
        auto it = std::upper_bound(_functions.begin(), _functions.end(), address,
                                   [](std::uintptr_t a, const Function& f) { return a < f.start; });
        if (it == _functions.begin()) return nullptr;
        --it;
        if (address >= it->start + std::max<std::uintptr_t>(it->size, 1)) return nullptr;
        return _names.c_str() + it->name;
    }

private:
    struct Function {
        std::uintptr_t start;
        std::uintptr_t size;
        // Byte offset into _names, where the name runs up to its NUL.
        std::uint32_t name;
    };
    std::vector<Function> _functions;
    std::string _names;
};

// Returns nullptr for a file it can't open or make sense of. Each size taken from the file is
// checked against the file's length before a buffer is allocated by it.
std::unique_ptr<SymbolTable> SymbolTable::load(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    off_t fileSize = ::lseek(fd, 0, SEEK_END);
    if (fileSize <= 0) return nullptr;
    auto size = static_cast<std::uint64_t>(fileSize);

    ElfW(Ehdr) header{};
    // The ElfW types have the layout of this process's word size, so a file of the other class is
    // refused. The entry size must match too, since the section headers are read as one array.
    if (!readAt(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_shentsize != sizeof(ElfW(Shdr)) || header.e_shoff == 0)
        return nullptr;
    std::uint64_t count = header.e_shnum;
    if (count == 0) { // more sections than the header can count: section 0 holds the number
        ElfW(Shdr) first{};
        if (!readAt(fd, &first, sizeof first, header.e_shoff)) return nullptr;
        count = first.sh_size;
    }
    // min() keeps the subtraction from wrapping when the offset lies beyond the file, and dividing
    // avoids an overflowing product. In a 1000-byte file with 64-byte headers at offset 872, at
    // most 2 fit.
    if (count > (size - std::min<std::uint64_t>(size, header.e_shoff)) / sizeof(ElfW(Shdr))) return nullptr;
    std::vector<ElfW(Shdr)> sections(count);
    if (!readAt(fd, sections.data(), count * sizeof(ElfW(Shdr)), header.e_shoff)) return nullptr;

    auto symtab =
        std::find_if(sections.begin(), sections.end(), [](auto& s) { return s.sh_type == SHT_SYMTAB; });
    if (symtab == sections.end())
        symtab = std::find_if(sections.begin(), sections.end(), [](auto& s) { return s.sh_type == SHT_DYNSYM; });
    // sh_link of a symbol table is the index of the section holding its names.
    if (symtab == sections.end() || symtab->sh_link >= count || symtab->sh_entsize != sizeof(ElfW(Sym)))
        return nullptr;
    const auto& strtab = sections[symtab->sh_link];
    auto fits = [size](const ElfW(Shdr) & s) {
        return s.sh_offset <= size && s.sh_size <= size - s.sh_offset;
    };
    // The 32-bit limit on the string table lets Function::name hold every offset into it.
    if (strtab.sh_type != SHT_STRTAB || !fits(*symtab) || !fits(strtab) || strtab.sh_size > UINT32_MAX)
        return nullptr;

    std::vector<ElfW(Sym)> symbols(symtab->sh_size / sizeof(ElfW(Sym)));
    auto table = std::make_unique<SymbolTable>();
    table->_names.resize(strtab.sh_size);
    if (!readAt(fd, symbols.data(), symbols.size() * sizeof(ElfW(Sym)), symtab->sh_offset) ||
        !readAt(fd, table->_names.data(), table->_names.size(), strtab.sh_offset))
        return nullptr;
    if (!table->_names.empty()) table->_names.back() = '\0'; // every name ends inside the table

    for (auto& s : symbols) {
        // The type has the same place in st_info in both ELF classes, so the 64-bit macro also
        // serves 32-bit files.
        auto type = ELF64_ST_TYPE(s.st_info);
        if ((type != STT_FUNC && type != STT_GNU_IFUNC) || s.st_shndx == SHN_UNDEF || s.st_value == 0 ||
            s.st_name >= strtab.sh_size)
            continue;
        table->_functions.push_back({static_cast<std::uintptr_t>(s.st_value),
                                     static_cast<std::uintptr_t>(s.st_size),
                                     static_cast<std::uint32_t>(s.st_name)});
    }
    // find() does a binary search and needs this order.
    std::sort(table->_functions.begin(), table->_functions.end(),
              [](const Function& a, const Function& b) { return a.start < b.start; });
    table->_functions.shrink_to_fit();
    return table;
}

struct Frame {
    std::string function;
    std::string line;
};

// Names of call addresses: symbol tables loaded once per file, each address resolved once.
class Symbolizer {
public:
    static Symbolizer& instance() {
        // Never destroyed: threads may still log while the program exits.
        static auto* s = new Symbolizer();
        return *s;
    }

    // The lock is held through lookUp(), which is why _tables and _programName need none of their
    // own. A full cache is emptied whole, while the symbol tables stay loaded. The frame is
    // returned by copy because another thread may clear the cache right after.
    Frame resolve(std::uintptr_t address) {
        std::lock_guard lock(_mutex);
        if (auto it = _frames.find(address); it != _frames.end()) return it->second;
        if (_frames.size() >= MAX_REMEMBERED) _frames.clear();
        return _frames.emplace(address, lookUp(address)).first->second;
    }

private:
    Frame lookUp(std::uintptr_t address) {
        // Not dladdr(): it takes the dynamic loader's lock, and a library being loaded on
        // another thread holds that for as long as its loading lasts (a tenth of a second
        // for the movie decoder's).
        dl_find_object found{};
        link_map* module = nullptr;
        if (::_dl_find_object(reinterpret_cast<void*>(address), &found) == 0) module = found.dlfo_link_map;
        if (!module) {
            char text[32];
            std::snprintf(text, sizeof text, "? (0x%zx)", static_cast<std::size_t>(address));
            return {"?", text};
        }
        // The main program's entry has no name: its file is the running executable.
        bool isProgram = !module->l_name || module->l_name[0] == '\0';
        std::string path = isProgram ? "/proc/self/exe" : module->l_name;
        // l_addr is the difference between run-time and link-time addresses: with a module loaded
        // at 0x7f0000000000, the address 0x7f0000001234 becomes 0x1234, the form its symbol table
        // uses.
        auto inFile = address - static_cast<std::uintptr_t>(module->l_addr);

        std::string function = "?";
        if (const SymbolTable* table = tableOf(path); table)
            if (const char* name = table->find(inFile)) function = demangle(name);

        char offset[32];
        std::snprintf(offset, sizeof offset, "+0x%zx)", static_cast<std::size_t>(inFile));
        return {function, function + " (" + (isProgram ? programName() : baseName(path)) + offset};
    }

    // A failed load is stored as a null pointer, so an unreadable file is tried once and not for
    // each address in it.
    const SymbolTable* tableOf(const std::string& path) {
        auto it = _tables.find(path);
        if (it == _tables.end()) it = _tables.emplace(path, SymbolTable::load(path)).first;
        return it->second.get();
    }

    const std::string& programName() {
        if (!_programName) {
            char target[PATH_MAX];
            ssize_t n = ::readlink("/proc/self/exe", target, sizeof target - 1);
            // readlink doesn't terminate the text, so its length has to be passed along.
            _programName =
                n > 0 ? baseName(std::string_view(target, static_cast<std::size_t>(n))) : "program";
        }
        return *_programName;
    }

    std::mutex _mutex;
    std::unordered_map<std::uintptr_t, Frame> _frames;
    std::map<std::string, std::unique_ptr<SymbolTable>> _tables;
    std::optional<std::string> _programName;
};

} // namespace

// Has to remain a real frame, because the walk drops one for it; if it were inlined, the caller
// would be dropped instead. A negative skipFrames counts as zero.
[[gnu::noinline]] StackTrace StackTrace::capture(int skipFrames) {
    StackTrace stack;
    stack._calls.reserve(32);
    // The walk starts in this function.
    Walk walk{&stack._calls, 1 + std::max(skipFrames, 0)};
    _Unwind_Backtrace(&onUnwindFrame, &walk);
    asm volatile(""); // keeps this frame a frame of its own
    return stack;
}

// Scans once and tracks bracket depth, so spaces and parentheses inside template arguments are
// passed over. In "void a::b<int>(int) const" the space at index 4 moves `start` to 5, and the '('
// at 14 ends the name. The result is a view into the argument and must not outlive it.
std::string_view StackTrace::qualifiedName(std::string_view function) {
    constexpr std::string_view anonymous = "(anonymous namespace)";
    constexpr std::string_view op = "operator";
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < function.size(); ++i) {
        char c = function[i];
        if (c == '(' && function.substr(i, anonymous.size()) == anonymous) {
            // Stepped over as a unit: its '(' would otherwise end the name and its space would
            // move `start`.
            i += anonymous.size() - 1;
        } else if (function.substr(i, op.size()) == op && (i == 0 || function[i - 1] == ':') &&
                   !isNameChar(function, i + op.size())) {
            // The operator's own symbol ("operator()", "operator<<") is part of its name.
            std::size_t at = i + op.size();
            auto rest = function.substr(at);
            if (rest.starts_with("()") || rest.starts_with("[]"))
                at += 2;
            else
                while (at < function.size() &&
                       std::string_view("<>=!+-*/%^&|~,").find(function[at]) != std::string_view::npos)
                    ++at;
            // The loop's own ++i then lands after the symbol, so the brackets of "operator<<"
            // don't change the depth.
            i = at - 1;
        } else if (c == '<' || c == '{' || c == '[') {
            ++depth;
        } else if ((c == '>' || c == '}' || c == ']') && depth > 0) {
            --depth;
        } else if (depth == 0 && c == ' ') {
            start = i + 1; // what came before is the return type
        } else if (depth == 0 && c == '(') {
            return function.substr(start, i - start);
        }
    }
    // No parameter list was found, as with a plain C symbol, so the rest of the text is the name.
    return function.substr(start);
}

// An index out of range throws std::out_of_range, here and in frame().
std::string StackTrace::function(std::size_t i) const {
    return Symbolizer::instance().resolve(_calls.at(i)).function;
}

std::string StackTrace::frame(std::size_t i) const {
    return Symbolizer::instance().resolve(_calls.at(i)).line;
}

std::string StackTrace::text() const {
    std::string text;
    for (auto call : _calls) {
        text += Symbolizer::instance().resolve(call).line;
        text += '\n';
    }
    return text;
}

[[gnu::noinline]] std::string captureStackTrace(int skipFrames) {
    std::string text = StackTrace::capture(skipFrames + 1).text(); // not this function
    asm volatile("");
    return text;
}

} // namespace platform
