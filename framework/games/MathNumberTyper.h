#pragma once
// Shows the digits typed on a MathKeyboard in a row of digit displays, left to right, with an
// optional blinking caret on the position typed next, and reads the typed number back.
//
//   auto& typer = answer.addComponent<MathNumberTyper>();
//   typer.keyboard = &keypad;            // digits and Delete; other keys are ignored
//   typer.digits = {tens, units};        // ObjectSequences: child d shows d, NoValueIndex empty
//   typer.Value();                       // 4, 0, 7 typed: 407; nothing typed: 0
//   typer.ValueText();                   // "407"; "" when nothing is typed (for FromString)
//   typer.Clear();
//
// A digit after the last position is ignored; canType false ignores every key.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "games/Blinker.h"
#include "games/MathKeyType.h"
#include "games/MathKeyboard.h"
#include "visual/ObjectSequence.h"

#include <string>
#include <vector>

namespace KivUtils::MathUtil {

class MathNumberTyper : public platform::Component {
public:
    platform::Ref<MathKeyboard> keyboard;
    std::vector<platform::Ref<Visual::ObjectSequence>> digits;
    int NoValueIndex = 10;
    bool useBlinkers = false;
    std::vector<platform::Ref<Blinker>> carretBlinkers;
    bool canType = true;
    int currentTypingIndex = 0;
    int value = 0;

    // The shown number: empty positions at the right are skipped, empty ones before count 0.
    int Value() const;
    // Value as text, "" when every position is empty: what a typed answer reads as
    // ("12+5=" + ValueText() for SimpleCalc::FromString).
    std::string ValueText() const;
    bool IsEmpty() const;
    // Every position empty and the next digit goes first (the caret stays where it was).
    void Clear();

    // The keypad handler.
    void onMathKey(MathKeyType keyType, int keyValue, platform::SceneObject* key);

protected:
    void start() override;
    void onDestroy() override;

private:
    void showCaret();
    // The digit shown at a position, or -1 for an empty (or missing) one.
    int digitAt(std::size_t position) const;
    platform::Ref<MathKeyboard> _subscribed;
};

} // namespace KivUtils::MathUtil
