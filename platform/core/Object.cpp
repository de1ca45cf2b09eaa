/*
 * Gives each object its own id and a token that its destructor marks dead.
 */
#include "core/Object.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<std::uint64_t> gNextId{1};
}

Object::Object() : _token(std::make_shared<LifeToken>()), _id(gNextId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() { _token->alive = false; }

} // namespace platform
