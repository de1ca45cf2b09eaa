#pragma once
// Component lookups by type. This toolchain's dynamic_cast compares type names letter by
// letter, which made looking for components (layouts, canvases, the event system) most of a
// still frame's cost. What a cast from a given dynamic type to T gives is remembered, per
// thread and per T: whether it succeeds and, for a cast across to an interface, where the T
// lies within the object (fixed for a dynamic type). A lookup then costs a typeid and a
// short scan; a T derived from the pointer's type is reached by a static_cast.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace platform {

template <class T, class From> T* componentCast(From* from) {
    if (!from) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    constexpr std::ptrdiff_t IsNot = PTRDIFF_MIN;
    struct Verdict {
        const std::type_info* type;
        std::ptrdiff_t offset; // of the T from `from`, or IsNot
    };
    // Plain arrays: nothing to destroy at exit, so lookups stay safe in late destructors.
    constexpr std::size_t Kept = 64; // dynamic types per T; more are cast without remembering
    thread_local Verdict verdicts[Kept];
    thread_local std::size_t count = 0;
    const std::type_info* type = &typeid(*from);
    for (std::size_t i = 0; i < count; ++i) {
        const Verdict& v = verdicts[i];
        if (v.type != type) continue;
        if (v.offset == IsNot) return nullptr;
        if constexpr (std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<T>>)
            return static_cast<T*>(from);
        else
            return reinterpret_cast<T*>(reinterpret_cast<Byte*>(from) + v.offset);
    }
    T* cast = dynamic_cast<T*>(from);
    const std::ptrdiff_t offset =
        cast ? reinterpret_cast<Byte*>(cast) - reinterpret_cast<Byte*>(from) : IsNot;
    if (count < Kept) verdicts[count++] = {type, offset};
    return cast;
}

} // namespace platform
