#pragma once
// A number shown with one ObjectSequence per digit (most significant first); child d of a
// digit shows the digit d + spritesStartFrom. Leading zeros are hidden unless AutoHideZero
// is off; 0 shows as a single 0 on the last digit.
//
//   display.numbers = {hundreds, tens, units};
//   display.setNumber(42);   // hundreds hidden, then 4 and 2
//   display.currentNumber = 7; // or set the field: drawn in the next frame step
//
// A negative number, or one with more digits than the display has, is refused with a
// warning and leaves the display as it was.

#include "core/Component.h"
#include "core/Ref.h"
#include "visual/ObjectSequence.h"

#include <vector>

namespace KivUtils::Visual {

class ObjectSequenceNumberDisplay : public platform::Component {
public:
    std::vector<platform::Ref<ObjectSequence>> numbers;
    bool AutoHideZero = true;
    int spritesStartFrom = 0;
    int currentNumber = 0;
    int oldCurrentNumber = 0;
    bool reDraw = true;

    virtual void setNumber(int number);

protected:
    void update() override;

private:
    void draw(int number);
};

} // namespace KivUtils::Visual
