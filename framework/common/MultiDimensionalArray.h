#pragma once
// A plain array wrapper that authored data can hold as one element of an outer list
// (a chapter's actions, a grid row, a row of sprites).

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace KivUtils::Common {

template <class T> class MultiDimensionalArray {
public:
    MultiDimensionalArray() = default;
    explicit MultiDimensionalArray(int size) : elements(checkedSize(size)) {}
    virtual ~MultiDimensionalArray() = default;

    std::vector<T> elements;

    int Length() const { return static_cast<int>(elements.size()); }
    T& operator[](int index) { return elements[checkedIndex(index)]; }
    const T& operator[](int index) const { return elements[checkedIndex(index)]; }

    auto begin() { return elements.begin(); }
    auto end() { return elements.end(); }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

private:
    static std::size_t checkedSize(int size) {
        if (size < 0) throw std::invalid_argument("Array size cannot be negative (" + std::to_string(size) + ")");
        return static_cast<std::size_t>(size);
    }
    std::size_t checkedIndex(int index) const {
        if (index < 0 || index >= Length())
            throw std::out_of_range("Index was outside the bounds of the array. (" + std::to_string(index) + ")");
        return static_cast<std::size_t>(index);
    }
};

} // namespace KivUtils::Common
