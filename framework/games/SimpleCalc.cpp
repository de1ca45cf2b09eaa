/*
 * Computes, prints, analyses and parses a two-term exercise. Arithmetic runs in 64 bits in
 * exactResult; getResult narrows it to an int, while FromString compares the wide value.
 * FromString unifies the operator signs, scans the characters, cuts the text at '=' and at the
 * operator, parses the three numbers and hands the terms to Create. Both leave the output optional
 * empty on failure.
 */
#include "games/SimpleCalc.h"

#include "logging/KIVLogger.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>

namespace KivUtils::MathUtil {

using Common::Logging::KIVLogger;

SimpleCalc::SimpleCalc(int firstTerm, int secondTerm, MathOperation operation)
    : _operation(operation), _firstTerm(firstTerm), _secondTerm(secondTerm) {}

bool SimpleCalc::Create(int firstTerm, int secondTerm, MathOperation operation,
                        std::optional<SimpleCalc>& calc) {
    calc.reset();
    if (operation == MathOperation::DIVISION) {
        // The remainder by 0 is the dividend; by -1 it is 0 (INT_MIN % -1 would trap).
        const int remainder = secondTerm == 0 ? firstTerm : (secondTerm == -1 ? 0 : firstTerm % secondTerm);
        // 0 / 0 passes, since its dividend is 0, and exactResult gives it the result 0.
        if (remainder != 0) return false;
    }
    calc.emplace(firstTerm, secondTerm, operation);
    return true;
}

namespace {
// Two's-complement wrap-around without signed overflow.
int wrap(std::int64_t v) {
    // Keeps the low 32 bits: 2147483647 + 1 becomes -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// No pair of ints overflows here: the largest product, INT_MIN * INT_MIN, is 2^62, and INT_MIN /
// -1 is 2147483648.
std::int64_t exactResult(int a, int b, MathOperation op) {
    switch (op) {
    case MathOperation::ADDITION:
        return std::int64_t{a} + b;
    case MathOperation::SUBTRACTION:
        return std::int64_t{a} - b;
    case MathOperation::MULTIPLICATION:
        return std::int64_t{a} * b;
    case MathOperation::DIVISION:
        return b == 0 ? 0 : std::int64_t{a} / b;
    }
    return 0;
}
} // namespace

int SimpleCalc::getResult() const {
    return wrap(exactResult(_firstTerm, _secondTerm, _operation));
}

std::string SimpleCalc::ToString(bool reverse) const {
    // Only the printed terms swap, getResult keeps the stored order: 7-2 reversed reads "2-7=5".
    const int a = reverse ? _secondTerm : _firstTerm, b = reverse ? _firstTerm : _secondTerm;
    std::string out = std::to_string(a);
    out += operatorChar(_operation);
    out += std::to_string(b);
    out += '=';
    out += std::to_string(getResult());
    return out;
}

std::vector<int> SimpleCalc::GetIntArray(int number) {
    std::vector<int> digits;
    // The last digit comes off first, so each goes in front: 407 gives 7, then 0 7, then 4 0 7.
    for (; number > 0; number /= 10)
        digits.insert(digits.begin(), number % 10);
    return digits;
}

void SimpleCalc::PadList(std::vector<int>& digits, std::size_t length) {
    // {7} padded to 3 becomes {0, 0, 7}; a list already long enough is never cut.
    if (digits.size() < length) digits.insert(digits.begin(), length - digits.size(), 0);
}

bool SimpleCalc::HasTrecere(std::vector<bool>& foundSpots) const {
    foundSpots.clear();
    if (_operation == MathOperation::MULTIPLICATION || _operation == MathOperation::DIVISION) {
        KIVLogger::LogWarning("trecere check not supported for division and multiplication.");
        return true;
    }
    // Units first in these arrays; an int has at most 10 digits.
    std::array<int, 10> a{}, b{};
    int na = 0, nb = 0;
    // A term of 0 or below yields no digits and counts as zeros in each column.
    for (int v = _firstTerm; v > 0; v /= 10)
        a[static_cast<std::size_t>(na++)] = v % 10;
    for (int v = _secondTerm; v > 0; v /= 10)
        b[static_cast<std::size_t>(nb++)] = v % 10;
    const int n = std::max(na, nb);
    foundSpots.assign(static_cast<std::size_t>(n), false);
    const bool addition = _operation == MathOperation::ADDITION;
    bool f = false, any = false;
    for (int i = 0; i < n; ++i) {
        const int d1 = a[static_cast<std::size_t>(i)], d2 = b[static_cast<std::size_t>(i)];
        // On the right f is still the carry or borrow of the column before. 502-7: units 2-7
        // borrow, tens 0-1-0 borrow, hundreds 5-1-0 do not, so the spots are {false, true, true}.
        f = addition ? (d1 + (f ? 1 : 0) + d2 > 9) : (d1 - (f ? 1 : 0) - d2 < 0);
        foundSpots[static_cast<std::size_t>(n - 1 - i)] = f;
        any = any || f;
    }
    return any;
}

// Mixes the same three fields that operator== compares, so equal exercises hash alike.
std::size_t SimpleCalc::GetHashCode() const {
    std::size_t h = std::hash<int>{}(static_cast<int>(_operation));
    h = h * 31 + std::hash<int>{}(_firstTerm);
    h = h * 31 + std::hash<int>{}(_secondTerm);
    return h;
}

namespace {
// The text must be one int from end to end; from_chars reports a number out of range through ec,
// and ptr shows leftover characters.
bool parseTerm(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
} // namespace

SimpleCalc::ParseResult SimpleCalc::FromString(std::string_view val, std::optional<SimpleCalc>& value) {
    value.reset();
    std::string text(val);
    for (char& c : text) {
        if (c == ':')
            c = '/';
        else if (c == 'x')
            c = '*';
    }

    int op = -1;
    bool hasEqual = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') continue;
        if (c == '=') {
            hasEqual = true;
            continue;
        }
        int index = -1;
        for (int i = 0; i < 4; ++i)
            if (c == OPERATOR_CHARS[i]) index = i;
        if (index < 0) return ParseResult::INVALID_CHAR;
        // A minus sign counts as an operator too, so "2-5=-3" ends here.
        if (op >= 0) return ParseResult::TO_MANY_OPERATIONS;
        op = index;
    }
    if (op < 0) return ParseResult::NO_OPERATION;
    if (!hasEqual) return ParseResult::NO_EQUAL;

    const std::string_view all(text);
    const auto eq = all.find('=');
    const std::string_view left = all.substr(0, eq);
    std::string_view answer = all.substr(eq + 1);
    // A second '=' ends the answer: "2+3=5=9" is read as 2+3=5, while "2+3==5" has an empty
    // answer.
    if (const auto eq2 = answer.find('='); eq2 != std::string_view::npos) answer = answer.substr(0, eq2);

    const auto opAt = left.find(OPERATOR_CHARS[op]);
    const std::string_view first = left.substr(0, opAt);
    // In "5=2+3" the operator is not in the left part; without the npos test, opAt + 1 would wrap
    // to 0 and take all of it as the second term.
    const std::string_view second =
        opAt == std::string_view::npos ? std::string_view{} : left.substr(opAt + 1);
    if (first.empty() || second.empty() || answer.empty()) return ParseResult::EMPTY_TERM;

    int a = 0, b = 0, result = 0;
    // The pieces hold only digits by now, so what fails is a number too large for an int, such as
    // 2147483648.
    if (!parseTerm(first, a) || !parseTerm(second, b) || !parseTerm(answer, result))
        return ParseResult::INVALID_TERM;

    // op is an index into OPERATOR_CHARS, which follows the enumeration's order; reordering either
    // one alone would break this cast.
    const auto operation = static_cast<MathOperation>(op);
    std::optional<SimpleCalc> calc;
    if (!Create(a, b, operation, calc)) return ParseResult::CALC_CREATE_FAILD;
    // Against the exact result: an answer can never match a sum beyond 32 bits.
    if (exactResult(a, b, operation) != result) return ParseResult::WRONG_RESULT;
    value = calc;
    return ParseResult::SUCCES;
}

const char* SimpleCalc::parseResultName(ParseResult r) {
    switch (r) {
    case ParseResult::SUCCES:
        return "SUCCES";
    case ParseResult::INVALID_CHAR:
        return "INVALID_CHAR";
    case ParseResult::TO_MANY_OPERATIONS:
        return "TO_MANY_OPERATIONS";
    case ParseResult::NO_OPERATION:
        return "NO_OPERATION";
    case ParseResult::NO_EQUAL:
        return "NO_EQUAL";
    case ParseResult::EMPTY_TERM:
        return "EMPTY_TERM";
    case ParseResult::INVALID_TERM:
        return "INVALID_TERM";
    case ParseResult::WRONG_RESULT:
        return "WRONG_RESULT";
    case ParseResult::CALC_CREATE_FAILD:
        return "CALC_CREATE_FAILD";
    }
    // Reached only by a value outside the enumeration; no default label, so the compiler can warn
    // about a missing case.
    return "UNKNOWN";
}

} // namespace KivUtils::MathUtil
