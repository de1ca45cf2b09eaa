#pragma once
// One arithmetic exercise: two terms and an operation. It knows its result, its text form
// ("12+5=17"), where it carries or borrows (trecere), and reads a typed text back.
//
//   std::optional<SimpleCalc> calc;
//   SimpleCalc::Create(8, 2, MathOperation::DIVISION, calc);   // true, 8/2=4
//   SimpleCalc::Create(7, 2, MathOperation::DIVISION, calc);   // false: a remainder
//   std::vector<bool> spots;
//   SimpleCalc(38, 45, MathOperation::ADDITION).HasTrecere(spots);  // true, {false, true}
//   SimpleCalc::FromString("12x5=60", calc);                    // SUCCES, 12*5=60
//   SimpleCalc::FromString("12+5=18", calc);                    // WRONG_RESULT, calc empty
//
// FromString never throws: every problem of the text is a ParseResult.

#include "games/MathOperation.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KivUtils::MathUtil {

class SimpleCalc {
public:
    enum class ParseResult {
        SUCCES = 0,
        INVALID_CHAR = 1,
        TO_MANY_OPERATIONS = 2,
        NO_OPERATION = 3,
        NO_EQUAL = 4,
        EMPTY_TERM = 5,
        INVALID_TERM = 6,
        WRONG_RESULT = 7,
        CALC_CREATE_FAILD = 8,
    };

    // No checks: see Create.
    SimpleCalc(int firstTerm, int secondTerm, MathOperation operation);

    // Refuses a division with a remainder (x / 0 for any x but 0); accepts everything else.
    static bool Create(int firstTerm, int secondTerm, MathOperation operation,
                       std::optional<SimpleCalc>& calc);

    int FirstTerm() const { return _firstTerm; }
    int SecondTerm() const { return _secondTerm; }
    MathOperation operation() const { return _operation; }

    // Sum, difference, product, or quotient truncated toward zero (0 for a divisor of 0); a
    // result beyond 32 bits wraps around.
    int getResult() const;
    // "12+5=17"; with reverse the terms swap places and the result stays ("5+12=17").
    std::string ToString(bool reverse = false) const;

    // Carries (addition) or borrows (subtraction) per digit position, most significant first;
    // true when there is any. Multiplication and division: a warning, no spots, true.
    bool HasTrecere(std::vector<bool>& foundSpots) const;

    static ParseResult FromString(std::string_view val, std::optional<SimpleCalc>& value);

    // Equal text forms.
    bool Equals(const SimpleCalc* obj) const { return obj && *this == *obj; }
    bool operator==(const SimpleCalc& o) const {
        return _operation == o._operation && _firstTerm == o._firstTerm && _secondTerm == o._secondTerm;
    }
    std::size_t GetHashCode() const;

    // The decimal digits of a positive number, most significant first; none for 0 and below.
    static std::vector<int> GetIntArray(int number);
    // Zeros in front until the list has `length` digits.
    static void PadList(std::vector<int>& digits, std::size_t length);
    static const char* parseResultName(ParseResult r);

private:
    MathOperation _operation;
    int _firstTerm;
    int _secondTerm;
};

} // namespace KivUtils::MathUtil

template <> struct std::hash<KivUtils::MathUtil::SimpleCalc> {
    std::size_t operator()(const KivUtils::MathUtil::SimpleCalc& c) const noexcept { return c.GetHashCode(); }
};
