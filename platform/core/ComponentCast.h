#pragma once
// Component lookups by type. This toolchain's dynamic_cast compares type names letter by
// letter, which made looking for components (layouts, canvases, the event system) most of a
// still frame's cost. What a cast from a given dynamic type to T gives is remembered, per
// thread and per T: whether it succeeds and, for a cast across to an interface, where the T
// lies within the object (fixed for a dynamic type). A lookup then costs a typeid and a
// short scan; a T derived from the pointer's type is reached by a static_cast.

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

template <class T, class From> T* componentCast(From* from) {
    if (!from) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    struct Verdict {
        const std::type_info* type;
        bool is;
        std::ptrdiff_t offset; // of the T from `from`, when not derived from From
    };
    thread_local std::vector<Verdict> verdicts;
    const std::type_info* type = &typeid(*from);
    for (const Verdict& v : verdicts) {
        if (v.type != type) continue;
        if (!v.is) return nullptr;
        if constexpr (std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<T>>)
            return static_cast<T*>(from);
        else
            return reinterpret_cast<T*>(reinterpret_cast<Byte*>(from) + v.offset);
    }
    T* cast = dynamic_cast<T*>(from);
    std::ptrdiff_t offset = 0;
    if (cast) offset = reinterpret_cast<Byte*>(cast) - reinterpret_cast<Byte*>(from);
    verdicts.push_back({type, cast != nullptr, offset});
    return cast;
}

} // namespace platform
