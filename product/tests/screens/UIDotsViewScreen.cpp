/*
 * Builds one dot per question from a template and keeps an index of the dot that the next answer
 * will colour. A routine grows the row in and marks the first dot; after that each answer colours
 * the current dot, advances the index and may mark the next. Data must be configured before the
 * dots are spawned.
 */
#include "tests/screens/UIDotsViewScreen.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Tween.h"
#include "tests/InterfaceDataHelper.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

#include <stdexcept>

using namespace platform;

void UIDotsViewScreen::ConfigureData(std::shared_ptr<const TestsScriptableObject> configuredTestsData) {
    if (!configuredTestsData) throw std::invalid_argument("Value cannot be null. (Parameter 'configuredTestsData')");
    testsData = std::move(configuredTestsData);
}

void UIDotsViewScreen::SpawnDots() {
    // An earlier run still in its wait could otherwise go on to mark a dot of the new row.
    stopRoutine(_spawning);
    _spawning = startRoutine(spawnDots());
}

Routine UIDotsViewScreen::spawnDots() {
    if (!testsData) {
        Console::logError("Dots screen has no test data configured.", this);
        co_return;
    }
    const std::int32_t n = testsData->CurrentCapTestsCount(InterfaceDataHelper::testID());
    for (auto& dot : _dotsList)
        if (dot) destroy(dot->sceneObject());
    _dotsList.clear();
    _dotIndex = 0;
    for (std::int32_t i = 0; i < n && dotTemplate; ++i) {
        SceneObject& object = dotTemplate.instantiate(dotContainer ? &dotContainer->sceneObject() : nullptr);
        object.transform().localScale({0, 0, 1});
        // Starts are 0.1 s apart: with 10 dots the last begins at 0.9 s and ends at 1.4 s.
        tweenLocalScale(object, {1, 1, 1}, 0.5).ease(Ease::OutExpo).delay(i * 0.1);
        _dotsList.emplace_back(object.getComponent<Image>());
    }
    // With 10 dots this waits 1 s, so the mark comes while the last ones are still growing.
    co_await WaitSeconds{n * 0.1};
    // An answer given while the dots were still growing has moved the mark on already.
    if (_dotIndex == 0) ScaleCurrentDot();
}

void UIDotsViewScreen::ColorCurrentDot(bool correct, bool moveNext) {
    if (_dotIndex < 0 || std::size_t(_dotIndex) >= _dotsList.size()) return;
    if (Image* dot = _dotsList[std::size_t(_dotIndex)].get()) {
        dot->color(correct ? correctColor : wrongColor);
        // The growing or marking tween would otherwise compete with this one for the same scale.
        killTweens(&dot->sceneObject());
        tweenLocalScale(dot->sceneObject(), {1, 1, 1}, 0.5).ease(Ease::OutBack);
    }
    ++_dotIndex;
    if (moveNext) ScaleCurrentDot();
}

void UIDotsViewScreen::ScaleCurrentDot() {
    // After the last answer the index equals the number of dots, and nothing is marked.
    if (_dotIndex < 0 || std::size_t(_dotIndex) >= _dotsList.size()) return;
    if (Image* dot = _dotsList[std::size_t(_dotIndex)].get()) {
        killTweens(&dot->sceneObject());
        tweenLocalScale(dot->sceneObject(), {1.25f, 1.25f, 1}, 0.25);
    }
}
