#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as empty once its
// target is destroyed, so stored references never dangle.

#include "core/Object.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace platform {

[[noreturn]] void throwDestroyedAccess();

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target), _token(target ? target->lifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _ptr(other.get()), _token(_ptr ? other.token() : nullptr) {}

    T* get() const { return (_token && _token->alive) ? _ptr : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throwDestroyedAccess();
        return p;
    }
    T& operator*() const { return *operator->(); }

    void reset() {
        _ptr = nullptr;
        _token.reset();
    }

    // Two handles are equal when they name the same live target, or are both empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

    const std::shared_ptr<LifeToken>& token() const { return _token; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _token;
};

} // namespace platform
