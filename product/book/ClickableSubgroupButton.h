#pragma once
// A subject mark of a chapter button: it knows its subject, and its own control (bound when
// the book is built) reports a click on it through InvokeClick.

#include "core/Component.h"
#include "core/Event.h"
#include "tests/TestType.h"

class ClickableSubgroupButton : public platform::Component {
public:
    TestType testType = TestType::ROMANA;
    // OnClick(testType)
    platform::Event<TestType> OnClick;

    void InvokeClick() { OnClick.raise(testType); }
};
