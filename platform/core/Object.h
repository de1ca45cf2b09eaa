#pragma once
// Base of everything a weak handle can point at: scene objects and components.

#include <cstdint>
#include <memory>

namespace platform {

// Shared between an object and every handle to it; cleared when the object dies.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return _id; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return _token; }

private:
    std::shared_ptr<LifeToken> _token;
    std::uint64_t _id;
};

} // namespace platform
