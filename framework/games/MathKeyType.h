#pragma once
// The keys of the math keypad; the values are stable.

namespace KivUtils::MathUtil {

enum class MathKeyType { DELETE = 0, ADD = 1, SUBTRACT = 2, MULTIPLY = 3, DIVIDE = 4, NUMBER = 5, EQUAL = 6 };

// "DELETE", "ADD", ...; "UNKNOWN" outside the enumeration.
const char* mathKeyTypeName(MathKeyType type);

} // namespace KivUtils::MathUtil
