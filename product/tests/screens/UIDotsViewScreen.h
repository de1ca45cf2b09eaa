#pragma once
// The row of progress dots: one per question, coloured when it is answered, the current one
// enlarged.

#include "core/Math.h"
#include "core/Template.h"
#include "tests/TestsScriptableObject.h"
#include "tests/screens/UIAbstractScreen.h"

#include <memory>
#include <vector>

namespace platform {
class Image;
class RectTransform;
} // namespace platform

class UIDotsViewScreen : public UIAbstractScreen {
public:
    std::shared_ptr<const TestsScriptableObject> testsData;
    platform::Template dotTemplate; // one dot: an Image on its root
    platform::Ref<platform::RectTransform> dotContainer;
    platform::Color correctColor{0.24f, 0.63f, 0.27f, 1};
    platform::Color wrongColor{0.82f, 0.24f, 0.24f, 1};

    // Stores the asset; a missing one is an argument error naming "configuredTestsData".
    void ConfigureData(std::shared_ptr<const TestsScriptableObject> configuredTestsData);
    // Makes the dots again (a routine: they grow one after the other, then the first is marked).
    void SpawnDots();
    void ColorCurrentDot(bool correct, bool moveNext);
    void ScaleCurrentDot();

    std::int32_t dotIndex() const { return _dotIndex; }
    const std::vector<platform::Ref<platform::Image>>& dots() const { return _dotsList; }

private:
    platform::Routine spawnDots();

    std::int32_t _dotIndex = 0;
    std::vector<platform::Ref<platform::Image>> _dotsList;
    platform::RoutineHandle _spawning;
};
