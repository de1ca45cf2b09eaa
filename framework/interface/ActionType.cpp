/*
 * Translates action types and subtypes to their names and back. Each enum has one table that
 * serves both directions through the two lookup templates, so a member without an entry there has
 * no name and cannot be found by one.
 */
#include "interface/ActionType.h"

#include <array>
#include <utility>

namespace KivUtils::Interface::InterfacePlayList {

namespace {
// The size must equal the number of entries: too small does not compile, too large adds entries
// with a null name that valueOf would then compare.
constexpr std::array<std::pair<ActionType, const char*>, 4> typeNames{{
    {ActionType::GAME, "GAME"}, {ActionType::MOVIE, "MOVIE"}, {ActionType::JUMPER, "JUMPER"}, {ActionType::NONE, "NONE"}}};
constexpr std::array<std::pair<ActionSubType, const char*>, 6> subTypeNames{{{ActionSubType::NONE, "NONE"},
                                                                             {ActionSubType::PART, "PART"},
                                                                             {ActionSubType::GAME_INTRO, "GAME_INTRO"},
                                                                             {ActionSubType::GAME_DIFICULTY, "GAME_DIFICULTY"},
                                                                             {ActionSubType::NON_VISUAL, "NON_VISUAL"},
                                                                             {ActionSubType::NONE_BLOCKING_OUTRO, "NONE_BLOCKING_OUTRO"}}};

// Returns the literal held in the table, so the caller frees nothing; a value without an entry
// gives "".
template <class E, std::size_t N> const char* nameOf(const std::array<std::pair<E, const char*>, N>& names, E value) {
    for (auto& [v, n] : names)
        if (v == value) return n;
    return "";
}
template <class E, std::size_t N>
std::optional<E> valueOf(const std::array<std::pair<E, const char*>, N>& names, std::string_view name) {
    // Compares the characters, not the pointers, and case counts: "GAME" is found, "game" is not.
    for (auto& [v, n] : names)
        if (name == n) return v;
    return std::nullopt;
}
} // namespace

const char* toString(ActionType type) { return nameOf(typeNames, type); }
const char* toString(ActionSubType subType) { return nameOf(subTypeNames, subType); }
std::optional<ActionType> actionTypeFromName(std::string_view name) { return valueOf(typeNames, name); }
std::optional<ActionSubType> actionSubTypeFromName(std::string_view name) { return valueOf(subTypeNames, name); }

} // namespace KivUtils::Interface::InterfacePlayList
