#pragma once
// Event<Args...>: an ordered list of handlers called synchronously in subscription order.
//
// Dispatch walks a snapshot, so handlers may subscribe or unsubscribe while it runs: a
// handler removed during dispatch is not called afterwards, one added is called from the
// next raise on. Subscribing and unsubscribing the same handler (object + member function,
// or the returned token) are symmetric, and a handler bound to an Object is never called
// once that object is destroyed. An exception thrown by a handler is logged as an
// exception entry and the remaining handlers still run.

#include "core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform {

namespace detail {
void reportHandlerException(std::exception_ptr error);

// Identity of a bound member function: the object plus the bytes of the member pointer.
struct HandlerKey {
    const void* object = nullptr;
    std::array<unsigned char, 32> method{};
    bool bound = false;
    bool operator==(const HandlerKey&) const = default;

    template <class C, class M> static HandlerKey of(const C* obj, M method) {
        static_assert(sizeof(M) <= 32, "member pointer too large");
        HandlerKey key;
        key.object = obj;
        std::memcpy(key.method.data(), &method, sizeof(M));
        key.bound = true;
        return key;
    }
};
} // namespace detail

using EventToken = std::uint64_t;

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    // A free handler; keep the token to unsubscribe.
    EventToken subscribe(Handler handler) { return add(std::move(handler), {}, nullptr, nullptr); }

    // A handler whose calls stop when `owner` is destroyed.
    EventToken subscribe(const Object* owner, Handler handler) {
        return add(std::move(handler), {}, owner ? owner->lifeToken() : nullptr, owner);
    }

    // A member function of an object; unsubscribe with the same pair.
    template <class C, class R, class... P> EventToken subscribe(C* object, R (C::*method)(P...)) {
        return addMember(object, method);
    }
    template <class C, class R, class... P> EventToken subscribe(const C* object, R (C::*method)(P...) const) {
        return addMember(object, method);
    }

    // Removes the most recent subscription of this object + member function.
    template <class C, class R, class... P> bool unsubscribe(C* object, R (C::*method)(P...)) {
        return removeKey(detail::HandlerKey::of(object, method));
    }
    template <class C, class R, class... P> bool unsubscribe(const C* object, R (C::*method)(P...) const) {
        return removeKey(detail::HandlerKey::of(object, method));
    }

    bool unsubscribe(EventToken token) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                _handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    // Removes every handler bound to this object (member functions and owned lambdas).
    void unsubscribeAll(const void* object) {
        std::erase_if(_handlers, [object](const auto& h) {
            bool match = h->ownerObject == object;
            if (match) h->removed = true;
            return match;
        });
    }

    void clear() {
        for (auto& h : _handlers) h->removed = true;
        _handlers.clear();
    }

    void raise(Args... args) const {
        if (_handlers.empty()) return;
        if (_handlers.size() == 1) { // the common case needs no snapshot copy
            auto only = _handlers.front();
            call(*only, args...);
            return;
        }
        auto snapshot = _handlers;
        for (auto& h : snapshot) call(*h, args...);
    }
    void operator()(Args... args) const { raise(args...); }

    std::size_t size() const { return _handlers.size(); }
    bool empty() const { return _handlers.empty(); }

private:
    struct Entry {
        Handler fn;
        detail::HandlerKey key;
        std::shared_ptr<LifeToken> life;
        const void* ownerObject = nullptr;
        EventToken token = 0;
        bool removed = false;
    };

    EventToken add(Handler fn, detail::HandlerKey key, std::shared_ptr<LifeToken> life, const void* owner) {
        auto e = std::make_shared<Entry>();
        e->ownerObject = owner;
        e->fn = std::move(fn);
        e->key = key;
        e->life = std::move(life);
        e->token = ++_lastToken;
        _handlers.push_back(std::move(e));
        return _lastToken;
    }

    template <class C, class M> EventToken addMember(C* object, M method) {
        auto fn = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        std::shared_ptr<LifeToken> life;
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<C>>) life = object->lifeToken();
        return add(fn, detail::HandlerKey::of(object, method), std::move(life), object);
    }

    bool removeKey(const detail::HandlerKey& key) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
            if ((*it)->key == key) {
                (*it)->removed = true;
                _handlers.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    static void call(const Entry& e, Args&... args) {
        if (e.removed || (e.life && !e.life->alive)) return;
        try {
            e.fn(args...);
        } catch (...) {
            detail::reportHandlerException(std::current_exception());
        }
    }

    std::vector<std::shared_ptr<Entry>> _handlers;
    EventToken _lastToken = 0;
};

} // namespace platform
