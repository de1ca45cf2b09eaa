#pragma once
// The four operations of the arithmetic exercises, and their operator characters.

namespace KivUtils::MathUtil {

enum class MathOperation { ADDITION = 0, SUBTRACTION = 1, MULTIPLICATION = 2, DIVISION = 3 };

// "+", "-", "*", "/" in the enumeration's order.
inline constexpr char OPERATOR_CHARS[] = {'+', '-', '*', '/'};

inline constexpr char operatorChar(MathOperation op) {
    return OPERATOR_CHARS[static_cast<int>(op)];
}

} // namespace KivUtils::MathUtil
