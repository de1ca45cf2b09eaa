/*
 * Fills the result panel from the score, the question count and the visuals of the current test
 * type, then offers two ways out, each of which starts a scene load and hides the screen. Data and
 * visuals must be set before Show, which checks them before it touches a widget. Both exits do
 * nothing while a scene change is under way, so a second click cannot start another load.
 */
#include "tests/screens/UISetFinishedScreen.h"

#include "core/Log.h"
#include "core/SceneManager.h"
#include "interface/navigation/Navigator.h"
#include "tests/InterfaceDataHelper.h"
#include "tests/ScoreKeeper.h"
#include "tests/screens/SceneLoads.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <stdexcept>

using namespace platform;
using KivUtils::Interface::Navigation::Navigator;

void UISetFinishedScreen::start() {
    // The home button is wired to Hide itself, so hiding this screen by any call also leaves for
    // the interface scene.
    if (ok_button) ok_button->onClick.subscribe(this, &UISetFinishedScreen::Hide);
    if (reload_button) reload_button->onClick.subscribe(this, &UISetFinishedScreen::ReloadTest);
}

void UISetFinishedScreen::ConfigureData(std::shared_ptr<const TestsScriptableObject> configuredTestsData) {
    if (!configuredTestsData) throw std::invalid_argument("Value cannot be null. (Parameter 'configuredTestsData')");
    testsData = std::move(configuredTestsData);
}

const TestTypeFinishedVisuals* UISetFinishedScreen::GetVisuals(TestType type) const {
    // The first entry of the type wins; null entries are skipped.
    for (const auto& visuals : typeVisuals)
        if (visuals && visuals->type == type) return visuals.get();
    return nullptr;
}

void UISetFinishedScreen::Show() {
    if (!testsData) {
        Console::logError("Finish screen has no test data configured.", this);
        return;
    }
    const TestTypeFinishedVisuals* visuals = GetVisuals(InterfaceDataHelper::type());
    if (!visuals || !visuals->IsConfigured()) {
        Console::logError("Finish screen visuals are not configured for " + testTypeName(InterfaceDataHelper::type()) +
                              ".",
                          this);
        return;
    }
    std::string text = MESSAGE;
    // Both markers must stay in MESSAGE: find would give npos and replace would throw. A score of
    // 3 in a test of 10 reads "<b>3</b> din <b>10</b>".
    text.replace(text.find("{0}"), 3, std::to_string(ScoreKeeper::Instance().Score));
    text.replace(text.find("{1}"), 3, std::to_string(testsData->CurrentCapTestsCount(InterfaceDataHelper::testID())));
    if (msgText) msgText->text(text);
    if (homeButtonImage) homeButtonImage->sprite(visuals->homeButtonSprite);
    if (reloadButtonImage) reloadButtonImage->sprite(visuals->reloadButtonSprite);
    if (panelImage) panelImage->sprite(visuals->panelSprite);
    UIAbstractScreen::Show();
}

void UISetFinishedScreen::Hide() {
    if (sceneLoadUnderWay()) return;
    Navigator::getInstance().LoadLevel(Navigator::INTERFACE_SCENE);
    UIAbstractScreen::Hide();
}

void UISetFinishedScreen::ReloadTest() {
    if (sceneLoadUnderWay()) return;
    // Loading the active scene by name starts it again.
    Navigator::getInstance().LoadLevel(SceneManager::current().activeSceneName());
    // The base version is called because this class's own Hide means going home.
    UIAbstractScreen::Hide();
}
