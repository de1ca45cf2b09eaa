#pragma once
// Debug flags of the test scene, with a single live instance: a second one destroys its own
// object when it is created.

#include "core/Component.h"

class GlobalController : public platform::Component {
public:
    // The test controller starts the test it was given itself instead of the handed-over one.
    bool IsDebug = false;
    bool UseAnimations = true; // not read

    // The live instance, or none.
    static GlobalController* Instance();

protected:
    void awake() override;
    void onDestroy() override;
};
