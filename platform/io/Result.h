#pragma once
// A value or the text of what went wrong. Storage, network and content problems travel
// back to the caller this way; asking a failed result for its value is caller misuse.

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace platform {

struct Failure {
    std::string error;
};

template <class T> class Result {
public:
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : _state(std::in_place_index<1>, std::move(failure.error)) {}

    bool ok() const { return _state.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return check(), std::get<0>(_state); }
    T& value() & { return check(), std::get<0>(_state); }
    T&& value() && { return check(), std::get<0>(std::move(_state)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    T valueOr(T fallback) const { return ok() ? std::get<0>(_state) : std::move(fallback); }
    // Empty for a success.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(_state);
    }

private:
    void check() const {
        if (!ok()) throw std::logic_error("Result has no value: " + std::get<1>(_state));
    }
    std::variant<T, std::string> _state;
};

template <> class Result<void> {
public:
    Result() = default;
    Result(Failure failure) : _error(std::move(failure.error)), _ok(false) {}

    bool ok() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const std::string& error() const { return _error; }

private:
    std::string _error;
    bool _ok = true;
};

} // namespace platform
