/*
 * Builds interface panels and a scene in code, so that a test can drive them with simulated
 * clicks. Each panel builder makes its own canvas, switches the root off, adds the panel component
 * and then fills the component's pointers with widgets created under that root; the test activates
 * the panel once the wiring is complete. HomeFixture installs the configuration and the settings
 * reference and registers the scenes, but loads nothing until open(). From then on click() turns a
 * component into a screen point through centreOf().
 */
#pragma once
// What the main interface's tests share: the harness with the shipped product configuration
// and the settings manager current (as after the start-up), a home scene with a camera and
// stand-ins for the scenes it opens, panels built in code as a scene's layout would place
// them (hidden until activated), and clicks on UI elements at their place on screen.

#include "common/KIVCam.h"
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "events/MouseEventProccessor.h"
#include "gfx/Camera.h"
#include "interface/ProductConfig.h"
#include "interface/ui/CuprinsCanvas.h"
#include "interface/ui/MessageBox.h"
#include "interface/ui/ProfilesCanvas.h"
#include "interface/ui/SettingsCanvas.h"
#include "interface/ui/TextOptionsUI.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"

#include <functional>
#include <string>
#include <vector>

namespace home_test {

using namespace platform;
using KivUtils::Data::ISettings;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Interface::ProductConfig;
using KivUtils::Interface::UI::CuprinsCanvas;
using KivUtils::Interface::UI::MessageBox;
using KivUtils::Interface::UI::ProfilesCanvas;
using KivUtils::Interface::UI::SettingsCanvas;
using KivUtils::Interface::UI::TextOptionsUI;

// Needs a RectTransform on the component's own object. A rect at (540, 320) of 200 by 80 gives
// (640, 360).
inline Vec2 centreOf(const Component& c) {
    Rect r = c.sceneObject().getComponent<RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// `at` is an anchored position, so it is relative to the anchor and not a point on screen as
// centreOf() returns.
inline RectTransform& place(Component& c, Vec2 at) {
    auto* rect = c.sceneObject().getComponent<RectTransform>();
    rect->anchoredPosition(at);
    return *rect;
}

// Whether the current scene's processor captures pointer events (false without one).
inline bool capturing() {
    auto* p = MouseEventProccessor::current();
    return p && p->captureEvents();
}

// A selector as Prefabs/OptionSelector lays it out: Left, a label, Right.
inline TextOptionsUI& makeSelector(SceneObject& parent, const std::string& name, Vec2 at,
                                   std::vector<std::string> options = {}) {
    // Measured from the middle of the 380-wide root, the 64-wide buttons at -158 and 158 reach
    // from 126 to 190 on either side, which is exactly the root's edge. The 236-wide label ends at
    // 118, leaving a gap of 8 to each button.
    auto& root = ui::createRect(parent, name, {380, 64});
    root.anchoredPosition(at);
    auto& left = ui::createButton(root.sceneObject(), "<", nullptr, {64, 64});
    left.sceneObject().name("Left");
    place(left, {-158, 0});
    auto& text = ui::createLabel(root.sceneObject(), "", nullptr, 26, {236, 64});
    auto& right = ui::createButton(root.sceneObject(), ">", nullptr, {64, 64});
    right.sceneObject().name("Right");
    place(right, {158, 0});
    // The three pointers are set before SetOptions runs, so whatever it does with the label or the
    // buttons finds them in place.
    auto& selector = root.sceneObject().addComponent<TextOptionsUI>();
    selector.LeftButton = &left;
    selector.RightButton = &right;
    selector.TextElement = &text;
    // With no options given SetOptions is not called at all, and filling the selector is left to
    // the panel or the test that owns it.
    if (!options.empty()) selector.SetOptions(std::move(options));
    return selector;
}

inline Slider& makeSlider(SceneObject& parent, const std::string& name, Vec2 at) {
    // Name and position go to the outer rect. The slider is created under it, so a lookup by
    // `name` finds the group and not the slider.
    auto& group = ui::createRect(parent, name, {380, 64});
    group.anchoredPosition(at);
    return ui::createSlider(group.sceneObject(), 0, 1, 0, {380, 40});
}

inline Button& makeButton(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size = {200, 80}) {
    // `name` serves twice, as the caption here and as the object's name on the next line.
    auto& b = ui::createButton(parent, name, nullptr, size);
    b.sceneObject().name(name);
    place(b, at);
    return b;
}

// The settings screen as its layout places it, hidden until activated.
inline SettingsCanvas& makeSettings() {
    auto& canvas = ui::createCanvas("Settings", {1280, 720}, 0.5f, 20000);
    auto& root = canvas.sceneObject();
    // Inactive first, then the component, then its pointers: anything the panel does on activation
    // meets complete wiring. The other panel builders keep the same order.
    root.setActive(false);
    auto& panel = ui::createImage(root, "Panel", Color::white(), {1000, 620});
    auto& p = panel.sceneObject();
    auto& screen = root.addComponent<SettingsCanvas>();
    screen.QualityTextOption = &makeSelector(p, "Quality", {-200, 140});
    screen.ResolutionSelector = &makeSelector(p, "Resolution", {-200, 26});
    // The three video selectors hang under this one rect, so switching it off hides them together.
    // It has the panel's size, so positions inside it read like positions in the panel.
    auto& video = ui::createRect(p, "VideoOptions", {1000, 620});
    screen.VideoOptionsHolder = &video;
    screen.MobileVideoLoadModeSelector = &makeSelector(video.sceneObject(), "LoadMode", {-200, -88});
    screen.AndroidVideoAPISelector = &makeSelector(video.sceneObject(), "AndroidApi", {-200, -202});
    screen.WindowsVideoAPISelector = &makeSelector(video.sceneObject(), "WindowsApi", {250, -88});
    screen.SFXVolumeSlider = &makeSlider(p, "Effects", {250, 140});
    screen.VoiceVolumeSlider = &makeSlider(p, "Voice", {250, 26});
    screen.MusicVolumeSlider = &makeSlider(p, "Music", {250, -88});
    screen.ApplyButton = &makeButton(p, "Apply", {250, -232});
    screen.CloseButton = &makeButton(p, "Close", {440, 260}, {96, 96});
    screen.ResetProgressButton = &makeButton(p, "ResetProgress", {-200, -290});
    return screen;
}

// The panel as Prefabs/Profiles lays it out.
inline ProfilesCanvas& makeProfiles() {
    auto& canvas = ui::createCanvas("Profiles", {1280, 720}, 0.5f, 20000);
    auto& root = canvas.sceneObject();
    root.setActive(false);
    auto& panel = root.addComponent<ProfilesCanvas>();
    panel.NameField = &ui::createInputField(root, "Scrie numele tău", nullptr, {528, 64});
    place(*panel.NameField, {-120, 84});
    panel.OkButton = &makeButton(root, "Ok", {300, 84});
    panel.CloseButton = &makeButton(root, "Close", {468, 278}, {96, 96});
    panel.ErrorLabel = &ui::createLabel(root, "", nullptr, 24, {860, 40});
    panel.CurrentLabel = &ui::createLabel(root, "", nullptr, 28, {800, 44});
    panel.ListHint = &ui::createLabel(root, "Sau alege-ți numele de mai jos:", nullptr, 26).sceneObject();
    auto& list = ui::createRect(root, "List", {860, 200});
    list.anchoredPosition({0, -170});
    auto& row = list.sceneObject().addComponent<HorizontalLayoutGroup>();
    // The layout only places the buttons and leaves their size alone, so each keeps the 200 by 58
    // of the template below. Four of them with 20 between take 4 * 200 + 3 * 20 = 860, the full
    // width of the list.
    row.spacing = 20;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    panel.ProfileList = &list;
    // The template holds a function and not an object, so there is no Pick button until the
    // template is instantiated. The ui:: qualifier matters: that makeButton works on the object
    // handed to it, while the one in this header creates a new child.
    panel.ProfileButton = Template("Pick", [](SceneObject& o) { ui::makeButton(o, "", nullptr, {200, 58}); });
    return panel;
}

// The table of contents with its close button, hidden until activated.
inline CuprinsCanvas& makeCuprins() {
    auto& canvas = ui::createCanvas("Cuprins", {1280, 720}, 0.5f, 20000);
    auto& root = canvas.sceneObject();
    root.setActive(false);
    auto& cuprins = root.addComponent<CuprinsCanvas>();
    cuprins.closeButton = &makeButton(root, "Close", {410, 220}, {96, 96});
    return cuprins;
}

// The message box with its three buttons, hidden until activated.
inline MessageBox& makeMessageBox() {
    auto& canvas = ui::createCanvas("MessageBox", {1280, 720}, 0.5f, 30000);
    auto& root = canvas.sceneObject();
    root.setActive(false);
    auto& box = root.addComponent<MessageBox>();
    box.textField = &ui::createLabel(root, "", nullptr, 28, {800, 200});
    // With the default width of 200, Yes covers -300 to -100, Ok -100 to 100 and No 100 to 300, so
    // a click at the centre of one cannot land on another.
    box.yesButton = &makeButton(root, "Yes", {-200, -200});
    box.noButton = &makeButton(root, "No", {200, -200});
    box.okButton = &makeButton(root, "Ok", {0, -200});
    return box;
}

// The shipped product configuration and the settings manager, as the start-up leaves them,
// and a home scene that `build` fills.
struct HomeFixture {
    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the other members.
    Harness h;
    ProductConfig* config = nullptr;
    ISettings* settings = nullptr;
    std::function<void(Scene&)> build;

    explicit HomeFixture(std::function<void(Scene&)> builder = {}) : build(std::move(builder)) {
        config = &SceneObject::create("ProductConfig").addComponent<ProductConfig>("ProductConfig");
        // The reference has to be set before Settings() is read below, or `settings` would not be
        // the manager installed here.
        KivUtils::Data::SettingsFactory::SetSettingsReference(
            &KivUtils::Interface::Data::SaveDataManager::getInstance());
        settings = KivUtils::Data::SettingsFactory::Settings();
        // The lambda keeps `this` and runs when the scene is loaded, so the fixture must stay
        // where it was constructed. The camera and the processor come before `build`, which may
        // rely on both.
        h.scenes().registerScene("Home", [this](Scene& s) {
            auto& camera = s.createObject("Main Camera");
            camera.tag("MainCamera");
            camera.addComponent<Camera>();
            camera.addComponent<KivUtils::Common::KIVCam>();
            MouseEventProccessor::Instance();
            if (build) build(s);
        });
        // `name` is captured by value; it points to a string literal, so it is still valid when
        // the scene is loaded long after the loop. The root object, such as "Interface_root",
        // shows which scene was opened.
        for (const char* name : {"Interface", "VideoPlayer", "Interface_Capitol"})
            h.scenes().registerScene(name, [name](Scene& s) { s.createObject(std::string(name) + "_root"); });
    }
    void open() { h.loadScene("Home"); }
    std::string active() { return h.scenes().activeSceneName(); }
    // The point is worked out at the time of the click, so a widget that has moved since it was
    // built is still hit.
    void click(const Component& c) { h.click(centreOf(c)); }
    // Also false when the component's own object is on but a parent is off, as with a widget of a
    // panel not yet activated.
    bool shown(const Component& c) { return c.sceneObject().activeInHierarchy(); }
};

} // namespace home_test
