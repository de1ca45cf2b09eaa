/*
 * Fills a row of digit displays from keypad events and reads them back as a number. start()
 * subscribes to the keyboard; a digit or delete key then changes the display at
 * currentTypingIndex, and the caret follows that index. The digits live in the displays
 * themselves: Value(), IsEmpty() and ValueText() work from the child each one shows.
 */
#include "games/MathNumberTyper.h"

#include "logging/KIVLogger.h"

#include <climits>
#include <cstdint>

namespace KivUtils::MathUtil {

using Common::Logging::KIVLogger;

void MathNumberTyper::start() {
    if (keyboard && (keyboard->DivideKey || keyboard->AddKey || keyboard->SubKey || keyboard->MultiplyKey))
        KIVLogger::LogWarning(
            "MathNumberTyper only supports numbers and delete, but the assigned keyboard has other "
            "keys, those will be ignored!",
            this);
    if (useBlinkers && carretBlinkers.size() != digits.size())
        KIVLogger::LogError("The number of digits and blinkers must mach!", this);
    if (keyboard) {
        keyboard->MathKeyPressed.subscribe(this, &MathNumberTyper::onMathKey);
        // Remembers the keyboard actually used, so that onDestroy() unsubscribes from that one
        // even if `keyboard` is reassigned later.
        _subscribed = keyboard;
    }
    showCaret();
}

void MathNumberTyper::onDestroy() {
    if (_subscribed) _subscribed->MathKeyPressed.unsubscribe(this, &MathNumberTyper::onMathKey);
}

void MathNumberTyper::onMathKey(MathKeyType keyType, int keyValue, platform::SceneObject*) {
    if (!canType) return;
    const int count = static_cast<int>(digits.size());
    if (keyType == MathKeyType::DELETE) {
        // The index is the next position to fill, so delete steps back before blanking: after two
        // digits it is 2, and delete blanks position 1.
        if (currentTypingIndex > 0) --currentTypingIndex;
        if (currentTypingIndex < count && digits[static_cast<std::size_t>(currentTypingIndex)])
            digits[static_cast<std::size_t>(currentTypingIndex)]->setCurrentChildIndex(NoValueIndex);
    } else if (keyType == MathKeyType::NUMBER) {
        if (currentTypingIndex >= count) return; // every position is filled
        if (auto& digit = digits[static_cast<std::size_t>(currentTypingIndex)])
            digit->setCurrentChildIndex(keyValue);
        value = Value();
        ++currentTypingIndex;
    } else {
        return;
    }
    showCaret();
}

void MathNumberTyper::showCaret() {
    if (!useBlinkers) return;
    for (auto& b : carretBlinkers)
        if (b) b->blink = false;
    // Once every position is filled the index equals digits.size(), and no caret blinks.
    if (currentTypingIndex >= 0 && currentTypingIndex < static_cast<int>(carretBlinkers.size()) &&
        currentTypingIndex < static_cast<int>(digits.size()))
        if (auto& b = carretBlinkers[static_cast<std::size_t>(currentTypingIndex)]) b->blink = true;
}

int MathNumberTyper::digitAt(std::size_t position) const {
    const Visual::ObjectSequence* d = position < digits.size() ? digits[position].get() : nullptr;
    if (!d) return -1;
    const unsigned shown = d->CurrentChildIndex();
    // A shown child above 9 cannot be a digit and counts as empty, just like NoValueIndex.
    if (static_cast<long long>(shown) == NoValueIndex || shown > 9) return -1;
    return static_cast<int>(shown);
}

// Adds the digits from right to left, skipping empty positions until the first filled one: 1, 2,
// empty gives 12, not 120. An empty position further left counts as 0, so 1, empty, 3 gives 103.
int MathNumberTyper::Value() const {
    std::int64_t total = 0, weight = 1;
    bool filled = false;
    for (std::size_t i = digits.size(); i-- > 0;) {
        const int d = digitAt(i);
        if (!filled && d < 0) continue; // empty positions at the right end
        filled = true;
        if (d > 0) total += d * weight;
        if (total > INT_MAX) return INT_MAX;
        // The weight stops growing at 10^10, which keeps it within 64 bits; any non-zero digit at
        // that weight already takes the total past INT_MAX, where the result is capped.
        if (weight <= INT_MAX) weight *= 10;
    }
    return static_cast<int>(total);
}

bool MathNumberTyper::IsEmpty() const {
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (digitAt(i) >= 0) return false;
    return true;
}

// Tells an empty entry from a typed 0, since Value() returns 0 for both.
std::string MathNumberTyper::ValueText() const {
    return IsEmpty() ? std::string() : std::to_string(Value());
}

void MathNumberTyper::Clear() {
    for (auto& d : digits)
        if (d) d->setCurrentChildIndex(NoValueIndex);
    currentTypingIndex = 0;
}

} // namespace KivUtils::MathUtil
