#pragma once
// The chapter button of the newer book edition: its subject marks report their own clicks, and
// every test it chooses is of that edition.

#include "book/ClickableCapButton.h"

class ClickableCapButtonNew : public ClickableCapButton {
public:
    void OnSubgroupButtonClick(TestType testType);

protected:
    void awake() override;
    void start() override;
};
