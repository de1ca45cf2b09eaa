/*
 * Splits a number into decimal digits and sets one ObjectSequence for each. currentNumber is the
 * wanted number and oldCurrentNumber the last one drawn; setNumber() and the check in update()
 * both end in draw(), which makes the two equal only after accepting the number.
 */
#include "visual/ObjectSequenceNumberDisplay.h"

#include "logging/KIVLogger.h"

#include <string>

namespace KivUtils::Visual {

using Common::Logging::KIVLogger;

void ObjectSequenceNumberDisplay::setNumber(int number) {
    // Both fields must match: if currentNumber was just set to 7 but not yet drawn, setNumber(7)
    // still draws.
    if (number == currentNumber && number == oldCurrentNumber) return;
    draw(number);
}

void ObjectSequenceNumberDisplay::draw(int number) {
    const std::size_t count = numbers.size();
    if (number < 0) {
        KIVLogger::LogWarning("Cannot display " + std::to_string(number) + ". Value must be positive.", this);
        return;
    }
    std::string text = std::to_string(number);
    if (text.size() > count) {
        KIVLogger::LogWarning("Cannot display " + std::to_string(number) +
                                  ". Maximum amount of digits is: " + std::to_string(count),
                              this);
        return;
    }
    // Padding lines up text[i] with numbers[i]: 42 on three digits becomes "042".
    text.insert(0, count - text.size(), '0');
    // Digits hidden by the previous number have to come back before the leading zeros are hidden
    // anew.
    for (auto& digit : numbers)
        if (digit) digit->sceneObject().setActive(true);
    bool leading = true;
    for (std::size_t i = 0; i < count; ++i) {
        ObjectSequence* digit = numbers[i].get();
        const int d = text[i] - '0';
        if (d != 0) leading = false;
        if (!digit) continue;
        if (leading && AutoHideZero) digit->sceneObject().setActive(false);
        digit->setCurrentChildIndex(d - spritesStartFrom);
    }
    // leading survives the loop only if every digit was 0, in which case AutoHideZero has hidden
    // the last one too.
    if (leading && count > 0) { // the number 0: one 0 on the last digit
        if (ObjectSequence* last = numbers[count - 1].get()) {
            last->setCurrentChildIndex(0);
            last->sceneObject().setActive(true);
        }
    }
    currentNumber = oldCurrentNumber = number;
}

void ObjectSequenceNumberDisplay::update() {
    // While numbers is empty reDraw stays set, so the first draw waits for the digits.
    if (numbers.empty() || (oldCurrentNumber == currentNumber && !reDraw)) return;
    // The first draw (reDraw) goes through even for the 0 the fields start with, which
    // setNumber would take as already shown.
    if (reDraw)
        draw(currentNumber);
    else
        setNumber(currentNumber);
    reDraw = false;
}

} // namespace KivUtils::Visual
