#pragma once
// A loading screen for tests of the navigator and the start-up: it covers the view one frame
// after it starts fading in and goes one frame after the load it waits for is done.

#include "core/Template.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "interface/ILoadingScreen.h"

#include <memory>

namespace interfacetest {

using namespace platform;
using KivUtils::Interface::ILoadingScreen;

class TestLoadingScreen : public Component, public ILoadingScreen {
public:
    Event<ILoadingScreen&, int>& FadeDone() override { return _fadeDone; }
    void startFadeIn() override { _phase = Phase::FadingIn; }
    void startFadeOut(std::shared_ptr<SceneLoad> op) override {
        _op = std::move(op);
        _phase = Phase::FadingOut;
    }
    void ShowLoadingText() override { showedText = true; }
    float getDuration() const override { return 0; }
    void forceVisible(bool visible) override { forcedVisible = visible; }
    void CleanupTweens() override {}

    bool showedText = false;
    bool forcedVisible = false;

protected:
    void awake() override { dontDestroyOnLoad(sceneObject()); }
    void update() override {
        if (_phase == Phase::FadingIn) {
            _phase = Phase::Covering;
            _fadeDone.raise(*this, 1);
        } else if (_phase == Phase::FadingOut && _op && _op->isDone()) {
            _phase = Phase::Idle;
            destroy(sceneObject());
            _fadeDone.raise(*this, 0);
        }
    }

private:
    enum class Phase { Idle, FadingIn, Covering, FadingOut };
    Phase _phase = Phase::Idle;
    std::shared_ptr<SceneLoad> _op;
    Event<ILoadingScreen&, int> _fadeDone;
};

inline const Template makeLoadingScreen("LoadingScreen",
                                        [](SceneObject& root) { root.addComponent<TestLoadingScreen>(); });

} // namespace interfacetest
