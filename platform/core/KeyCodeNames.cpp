/*
 * Maps key codes to their names through one constant table, which also serves as the list of all
 * known codes. Looking up a name is a binary search in that table, so its entries must stay in
 * ascending numeric order; listing the codes copies them out in the same order. Nothing here
 * changes after it is built, so callers share no mutable state.
 */
#include "core/KeyCodeNames.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace platform {

namespace {
// One row of the table. It must remain usable in constant expressions, as the table is constexpr
// and its length is deduced from the rows: a new key needs only a new row, put at the place its
// value calls for.
struct Named {
    // The search key. Rows are compared by its integer value, not by name.
    KeyCode code;
    // A view of a string literal, which lives as long as the program, so the row owns no memory.
    std::string_view name;
};
// In ascending order of value, as the enumeration lists them.
constexpr std::array kNames{
    Named{KeyCode::None, "None"},
    Named{KeyCode::Backspace, "Backspace"},
    Named{KeyCode::Tab, "Tab"},
    Named{KeyCode::Clear, "Clear"},
    Named{KeyCode::Return, "Return"},
    Named{KeyCode::Pause, "Pause"},
    Named{KeyCode::Escape, "Escape"},
    Named{KeyCode::Space, "Space"},
    Named{KeyCode::Exclaim, "Exclaim"},
    Named{KeyCode::DoubleQuote, "DoubleQuote"},
    Named{KeyCode::Hash, "Hash"},
    Named{KeyCode::Dollar, "Dollar"},
    Named{KeyCode::Ampersand, "Ampersand"},
    Named{KeyCode::Quote, "Quote"},
    Named{KeyCode::LeftParen, "LeftParen"},
    Named{KeyCode::RightParen, "RightParen"},
    Named{KeyCode::Asterisk, "Asterisk"},
    Named{KeyCode::Plus, "Plus"},
    Named{KeyCode::Comma, "Comma"},
    Named{KeyCode::Minus, "Minus"},
    Named{KeyCode::Period, "Period"},
    Named{KeyCode::Slash, "Slash"},
    Named{KeyCode::Alpha0, "Alpha0"},
    Named{KeyCode::Alpha1, "Alpha1"},
    Named{KeyCode::Alpha2, "Alpha2"},
    Named{KeyCode::Alpha3, "Alpha3"},
    Named{KeyCode::Alpha4, "Alpha4"},
    Named{KeyCode::Alpha5, "Alpha5"},
    Named{KeyCode::Alpha6, "Alpha6"},
    Named{KeyCode::Alpha7, "Alpha7"},
    Named{KeyCode::Alpha8, "Alpha8"},
    Named{KeyCode::Alpha9, "Alpha9"},
    Named{KeyCode::Colon, "Colon"},
    Named{KeyCode::Semicolon, "Semicolon"},
    Named{KeyCode::Less, "Less"},
    Named{KeyCode::Equals, "Equals"},
    Named{KeyCode::Greater, "Greater"},
    Named{KeyCode::Question, "Question"},
    Named{KeyCode::At, "At"},
    Named{KeyCode::LeftBracket, "LeftBracket"},
    Named{KeyCode::Backslash, "Backslash"},
    Named{KeyCode::RightBracket, "RightBracket"},
    Named{KeyCode::Caret, "Caret"},
    Named{KeyCode::Underscore, "Underscore"},
    Named{KeyCode::BackQuote, "BackQuote"},
    Named{KeyCode::A, "A"},
    Named{KeyCode::B, "B"},
    Named{KeyCode::C, "C"},
    Named{KeyCode::D, "D"},
    Named{KeyCode::E, "E"},
    Named{KeyCode::F, "F"},
    Named{KeyCode::G, "G"},
    Named{KeyCode::H, "H"},
    Named{KeyCode::I, "I"},
    Named{KeyCode::J, "J"},
    Named{KeyCode::K, "K"},
    Named{KeyCode::L, "L"},
    Named{KeyCode::M, "M"},
    Named{KeyCode::N, "N"},
    Named{KeyCode::O, "O"},
    Named{KeyCode::P, "P"},
    Named{KeyCode::Q, "Q"},
    Named{KeyCode::R, "R"},
    Named{KeyCode::S, "S"},
    Named{KeyCode::T, "T"},
    Named{KeyCode::U, "U"},
    Named{KeyCode::V, "V"},
    Named{KeyCode::W, "W"},
    Named{KeyCode::X, "X"},
    Named{KeyCode::Y, "Y"},
    Named{KeyCode::Z, "Z"},
    Named{KeyCode::Delete, "Delete"},
    Named{KeyCode::Keypad0, "Keypad0"},
    Named{KeyCode::Keypad1, "Keypad1"},
    Named{KeyCode::Keypad2, "Keypad2"},
    Named{KeyCode::Keypad3, "Keypad3"},
    Named{KeyCode::Keypad4, "Keypad4"},
    Named{KeyCode::Keypad5, "Keypad5"},
    Named{KeyCode::Keypad6, "Keypad6"},
    Named{KeyCode::Keypad7, "Keypad7"},
    Named{KeyCode::Keypad8, "Keypad8"},
    Named{KeyCode::Keypad9, "Keypad9"},
    Named{KeyCode::KeypadPeriod, "KeypadPeriod"},
    Named{KeyCode::KeypadDivide, "KeypadDivide"},
    Named{KeyCode::KeypadMultiply, "KeypadMultiply"},
    Named{KeyCode::KeypadMinus, "KeypadMinus"},
    Named{KeyCode::KeypadPlus, "KeypadPlus"},
    Named{KeyCode::KeypadEnter, "KeypadEnter"},
    Named{KeyCode::KeypadEquals, "KeypadEquals"},
    Named{KeyCode::UpArrow, "UpArrow"},
    Named{KeyCode::DownArrow, "DownArrow"},
    Named{KeyCode::RightArrow, "RightArrow"},
    Named{KeyCode::LeftArrow, "LeftArrow"},
    Named{KeyCode::Insert, "Insert"},
    Named{KeyCode::Home, "Home"},
    Named{KeyCode::End, "End"},
    Named{KeyCode::PageUp, "PageUp"},
    Named{KeyCode::PageDown, "PageDown"},
    Named{KeyCode::F1, "F1"},
    Named{KeyCode::F2, "F2"},
    Named{KeyCode::F3, "F3"},
    Named{KeyCode::F4, "F4"},
    Named{KeyCode::F5, "F5"},
    Named{KeyCode::F6, "F6"},
    Named{KeyCode::F7, "F7"},
    Named{KeyCode::F8, "F8"},
    Named{KeyCode::F9, "F9"},
    Named{KeyCode::F10, "F10"},
    Named{KeyCode::F11, "F11"},
    Named{KeyCode::F12, "F12"},
    Named{KeyCode::F13, "F13"},
    Named{KeyCode::F14, "F14"},
    Named{KeyCode::F15, "F15"},
    Named{KeyCode::Numlock, "Numlock"},
    Named{KeyCode::CapsLock, "CapsLock"},
    Named{KeyCode::ScrollLock, "ScrollLock"},
    Named{KeyCode::RightShift, "RightShift"},
    Named{KeyCode::LeftShift, "LeftShift"},
    Named{KeyCode::RightControl, "RightControl"},
    Named{KeyCode::LeftControl, "LeftControl"},
    Named{KeyCode::RightAlt, "RightAlt"},
    Named{KeyCode::LeftAlt, "LeftAlt"},
    Named{KeyCode::RightCommand, "RightCommand"},
    Named{KeyCode::LeftCommand, "LeftCommand"},
    Named{KeyCode::Mouse0, "Mouse0"},
    Named{KeyCode::Mouse1, "Mouse1"},
    Named{KeyCode::Mouse2, "Mouse2"},
    Named{KeyCode::Mouse3, "Mouse3"},
    Named{KeyCode::Mouse4, "Mouse4"},
    Named{KeyCode::Mouse5, "Mouse5"},
    Named{KeyCode::Mouse6, "Mouse6"},
};
} // namespace

// The reference stays valid until static destruction at exit, so callers may keep it instead of
// copying the vector. KeyCode::None is in the list as well, so a caller that scans for pressed
// keys meets it too; InputState reports it as not held.
const std::vector<KeyCode>& allKeyCodes() {
    // Built on the first call only; the language makes this initialization happen once even if
    // several threads arrive together.
    static const std::vector<KeyCode> all = [] {
        std::vector<KeyCode> out;
        // The final size is known, so the vector allocates once.
        out.reserve(kNames.size());
        for (const Named& n : kNames) out.push_back(n.code);
        return out;
    }();
    return all;
}

// Gives a text for any value and never fails: the table's name when there is one, otherwise the
// number in decimal.
std::string keyCodeName(KeyCode key) {
    // Finds the first row whose code is not below the key. For Tab, the rows None and Backspace
    // compare lower, so the search lands on Tab itself. A row out of order could make this miss
    // keys that are in the table.
    auto it = std::lower_bound(kNames.begin(), kNames.end(), key,
                               [](const Named& n, KeyCode k) { return int(n.code) < int(k); });
    // The search also lands somewhere for a code without a row: on the next higher row, or at the
    // end when the code lies above Mouse6. Hence both tests, with the end test first, since the
    // end must not be dereferenced.
    if (it != kNames.end() && it->code == key) return std::string(it->name);
    // If no row has the code 5, for example, the result is the text "5", so different unnamed
    // codes still give different texts.
    return std::to_string(int(key));
}

} // namespace platform
