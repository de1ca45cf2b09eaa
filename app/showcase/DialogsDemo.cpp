/*
 * Builds two linked scenes from layouts and gives them behaviour. Each build function binds layout
 * objects by path into a controller component, then subscribes sprite and button clicks to the
 * controller's methods, which open dialogs, change the sprites and write the outcome to a status
 * label. The fallback box and the contents panel hand the pointer back to the sprites through a
 * routine that waits and then asks whether another dialog is open. Both scenes share the same
 * helpers for clicks, hovering and hopping.
 */
#include "DialogsDemo.h"

#include "core/Component.h"
#include "core/Routine.h"
#include "core/SceneObject.h"
#include "core/Tween.h"
#include "events/MouseEventProccessor.h"
#include "events/MouseEventSystem.h"
#include "gfx/SpriteRenderer.h"
#include "interface/LoadingScreen.h"
#include "interface/ProductConfig.h"
#include "interface/language/LanguageProvider.h"
#include "interface/navigation/Navigator.h"
#include "interface/navigation/SceneInitMonitor.h"
#include "interface/ui/CuprinsCanvas.h"
#include "interface/ui/MessageBox.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "prefabs/DialogPrefabs.h"
#include "prefabs/LoadingScreenPrefab.h"
#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/TextMesh.h"
#include "visual/ui/FallbackMessageBox.h"

#include <array>
#include <functional>

namespace dialogs_demo {

std::string countOf(int n, const std::string& one, const std::string& many) {
    // The singular is returned whole, without a number in front, so the caller's word has to carry
    // it, as "o stea" does.
    if (n == 1) return one;
    // From 20 on, a number whose last two digits are 00 or 20..99 takes "de".
    const int rest = n % 100;
    // The n >= 20 test keeps out 0, whose rest is also 0. So 0 gives "0 stele", 100 gives "100 de
    // stele", and 119, with rest 19, gives "119 stele".
    const bool de = n >= 20 && (rest == 0 || rest >= 20);
    return std::to_string(n) + (de ? " de " : " ") + many;
}

std::string timesText(int n) {
    // One is answered before countOf is called, so the singular passed to it is never returned.
    return n == 1 ? "o dată" : "de " + countOf(n, "", "ori");
}

} // namespace dialogs_demo

namespace {

using namespace platform;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;
using KivUtils::Interface::LanguageProvider;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::UI::CuprinsCanvas;
using KivUtils::Interface::UI::InterfaceCanvasElement;
using KivUtils::Interface::UI::MessageBox;
using KivUtils::Visual::UI::FallbackMessageBox;
using Answer = MessageBox::MessageBoxButton;
using BoxType = MessageBox::MessageBoxType;
using dialogs_demo::countOf;

// What the start-up sets up for every later scene, when a demo scene is the first one.
void productShell(Scene& scene) {
    // Each demo scene runs this, so both steps look first for what is already there: coming back
    // to a scene must not create a second configuration or replace the template.
    if (!KivUtils::Interface::ProductConfig::getInstance())
        scene.createObject("ProductConfig")
            .addComponent<KivUtils::Interface::ProductConfig>(ProductConfigResource);
    Navigator& navigator = Navigator::getInstance();
    if (!navigator.hasLoadingScreenTemplate())
        navigator.setLoadingScreenTemplate<KivUtils::Interface::LoadingScreen>(loadingScreenPrefab());
}

std::string text(const char* key) {
    return LanguageProvider::currentLanguage().getText(key);
}

// Sprites react to the pointer again once the frame of the press that closed a dialog is
// over (twice over, as the main interface does), unless another dialog is open by then.
Routine restorePointerAfterDialog(std::function<bool()> dialogOpen) {
    // The callable is a by-value parameter because the coroutine keeps it across these waits; a
    // reference would point at the caller's temporary, gone by the time the routine resumes.
    co_await EndOfFrame{};
    co_await EndOfFrame{};
    if (!dialogOpen()) MouseEventProccessor::Instance().captureEvents(true);
}

// A sprite grows a little while the pointer is over it.
void growOnHover(MouseEventSystem& events, SceneObject& sprite) {
    // The resting scale is read once, here. ENTER and EXIT both start from this value, so two
    // ENTER events in a row still give 1.08 times the size, not 1.08 times 1.08.
    const Vec3 scale = sprite.transform().localScale();
    Ref<SceneObject> object(sprite);
    events.MouseEvent.subscribe(&events, [object, scale](SceneObject*, MouseEventType type) {
        if (!object) return;
        if (type == MouseEventType::ENTER) object->transform().localScale(scale * 1.08f);
        if (type == MouseEventType::EXIT) object->transform().localScale(scale);
    });
}

void hop(SceneObject& sprite, Vec3 rest) {
    // A click can come while the sprite is still in the air. Ending the running tween and going
    // back to `rest` first keeps the hops from adding up and the sprite from drifting upwards.
    killTweens(&sprite);
    sprite.transform().localPosition(rest);
    // The two loops are one way up and one way back, 0.14 each, so the sprite ends where it began.
    tweenLocalPosition(sprite, rest + Vec3{0, 0.45f, 0}, 0.14).ease(Ease::OutQuad).loops(2, LoopType::Yoyo);
}

// The name goes into the status line and the colour onto the sprite, so the two must describe the
// same thing.
struct BalloonColour {
    const char* name;
    Color color;
};
const std::array<BalloonColour, 5> balloonColours{{{"roșu", Color::fromBytes(229, 57, 53)},
                                                   {"galben", Color::fromBytes(253, 216, 53)},
                                                   {"verde", Color::fromBytes(67, 160, 71)},
                                                   {"albastru", Color::fromBytes(30, 136, 229)},
                                                   {"mov", Color::fromBytes(142, 36, 170)}}};

// Keeps the demo's counters and handles. buildDialogsDemo fills the handles, and the methods test
// them before use, since a path that the layout lacks leaves its handle empty.
class DialogsDemoController : public Component {
public:
    Ref<Label> status;
    Ref<TextMesh> starCount;
    Ref<MessageBox> messageBox;
    Ref<CuprinsCanvas> cuprins;
    Ref<SpriteRenderer> balloon;
    Ref<SceneObject> ladybug;
    // Where the ladybug stands when it is wired. Hops start from here and not from its current
    // position, which may be in mid-hop.
    Vec3 ladybugRest;

    void say(const std::string& line) {
        if (auto* s = status.get()) s->text(line);
    }

    // ---- the sprites ----
    void balloonClicked() {
        // The index moves on before it is used: the first click shows entry 1, and the fifth wraps
        // from 4 to (4 + 1) % 5 = 0.
        _colour = (_colour + 1) % balloonColours.size();
        if (auto* b = balloon.get()) b->color(balloonColours[_colour].color);
        say(std::string("Balonul e acum ") + balloonColours[_colour].name + ".");
    }
    void starClicked() {
        // The total is raised first, so the sentence reports the new one: the first click says "Ai
        // adunat o stea."
        setStars(_stars + 1);
        say("Ai adunat " + countOf(_stars, "o stea", "stele") + ".");
    }
    void ladybugClicked(MouseEventType type) {
        SceneObject* bug = ladybug.get();
        if (!bug) return;
        // clickable passes on just CLICK and DOUBLE_CLICK, so the else branch means a single
        // click. Turning round flips the picture and leaves the position alone.
        if (type == MouseEventType::DOUBLE_CLICK) {
            if (auto* r = bug->getComponent<SpriteRenderer>()) r->flipX(!r->flipX());
            say("Buburuza s-a întors.");
        } else {
            hop(*bug, ladybugRest);
            say("Buburuza a sărit.");
        }
    }

    // ---- the dialogs ----
    void askWithCountdown() {
        MessageBox* box = messageBox.get();
        if (!box) return;
        box->Activate(BoxType::YES_NO_TIMEOUT,
                      "Numărăm stelele de la zero?\nTimp rămas: " + std::string(MessageBox::TIMER_MARKER),
                      dialogs_demo::COUNTDOWN_SECONDS);
        // The handler runs later, when the box may be gone, so it holds a Ref that it can test
        // before reading the time.
        Ref<MessageBox> ref(box);
        // Subscribed after activating: each activation drops the earlier subscribers.
        box->MessageBoxButtonPressed.subscribe(this, [this, ref](Answer answer) {
            // Two answers make three outcomes. Anything but YES is split by the box's currentTime:
            // 0 is reported as the time running out, any other value as a No that was pressed.
            // Only YES touches the star count.
            if (answer == Answer::YES) {
                setStars(0);
                say("Răspuns: Da. Numărăm din nou!");
            } else if (ref && ref->currentTime == 0) {
                say("Timpul a trecut: răspunsul este Nu.");
            } else {
                say("Răspuns: Nu. Stelele rămân.");
            }
        });
    }
    void askQuestion() {
        MessageBox* box = messageBox.get();
        if (!box) return;
        // Activate comes before subscribe here too, for the reason given in askWithCountdown.
        // There is no countdown, so the time is 0.
        box->Activate(BoxType::YES_NO, "Îți place să citești povești?", 0);
        box->MessageBoxButtonPressed.subscribe(
            this, [this](Answer answer) { say(answer == Answer::YES ? "Răspuns: Da" : "Răspuns: Nu"); });
    }
    void showMessage() {
        MessageBox* box = messageBox.get();
        if (!box) return;
        // This text comes from the current language by its key, unlike the questions above, which
        // are written out in place.
        box->Activate(BoxType::OK, text("VIDEO_CEHCK_NOT_RUN"), 0);
        box->MessageBoxButtonPressed.subscribe(this, [this](Answer) { say("Ai apăsat OK."); });
    }
    void showFallback() {
        // The code-built box leaves the sprites to its caller.
        MouseEventProccessor::Instance().captureEvents(false);
        // The handle is kept because this box is made on request and is not part of the layout;
        // dialogOpen has no other way to know about it.
        auto& box = FallbackMessageBox::Create();
        _fallback = &box;
        // The caption is copied into a local string and then into the callback, which runs after
        // this method has returned.
        const std::string acknowledge = text("ANDROID_VIDEO_ERROR_ACKNOWLEDGE");
        box.Show(text("ANDROID_VIDEO_ERROR_TEXT"),
                 FallbackMessageBox::ButtonOption(acknowledge,
                                                  [this, acknowledge](bool ticked) {
                                                      say("Ai apăsat „" + acknowledge + "” " +
                                                          (ticked ? "cu bifa pusă." : "fără bifă."));
                                                      // This only starts the routine. dialogOpen is asked
                                                      // two frame ends later, so a box that still exists
                                                      // while its callback runs need not count as open.
                                                      restorePointer();
                                                  }),
                 text("DONT_ASK_AGAIN"));
    }
    void openContents() {
        CuprinsCanvas* panel = cuprins.get();
        if (!panel) return;
        panel->Activate();
        say("Cuprinsul e deschis.");
    }
    // Called through the panel's ElementClosed event, so the status line and the pointer are
    // handled in one place, whatever closed the panel.
    void contentsClosed() {
        say("Cuprinsul s-a închis.");
        restorePointer();
    }
    void nextScene() {
        // The message depends on LoadLevel's result: a request that it turns down leaves the
        // status line as it was.
        if (Navigator::getInstance().LoadLevel(SceneNames::DialogsDemoNext))
            say("Mergem la scena următoare…");
    }

    bool dialogOpen() const {
        // The message box and the contents panel stay in the scene and are switched on and off, so
        // their own active flag decides. The fallback box is created for each showing, so for it
        // mere existence counts.
        auto shown = [](const Component* c) { return c && c->sceneObject().activeSelf(); };
        return shown(messageBox.get()) || shown(cuprins.get()) || _fallback;
    }

protected:
    void start() override {
        // Dialogs and menus are driven by keys too: Tab, arrows, Enter.
        if (EventSystem* events = EventSystem::current()) events->keyboardNavigation(true);
    }

private:
    // Changes the number and its label together; star clicks and the countdown's reset both go
    // through here, so the two cannot drift apart.
    void setStars(int n) {
        _stars = n;
        if (auto* t = starCount.get()) t->text("Stele: " + std::to_string(n));
    }
    void restorePointer() {
        // The predicate holds a Ref because the routine may outlast the controller. With the
        // controller gone it answers true, as if a dialog were open, and the routine leaves the
        // pointer capture alone.
        startRoutine(restorePointerAfterDialog(
            [self = Ref<DialogsDemoController>(this)] { return !self || self->dialogOpen(); }));
    }

    std::size_t _colour = 0;
    int _stars = 0;
    Ref<FallbackMessageBox> _fallback; // reads as none once the box has closed
};

// Clicks on a sprite of a layout reach `onClick`, with the event's kind.
MouseEventSystem* clickable(SceneObject& root, const char* path,
                            std::function<void(MouseEventType)> onClick) {
    // A missing sprite gives null, which callers with further settings to make must test for; the
    // others can ignore the result.
    SceneObject* sprite = bindObject(root, path);
    if (!sprite) return nullptr;
    auto& events = sprite->addComponent<MouseEventSystem>();
    events.MouseEvent.subscribe(&events, [onClick](SceneObject*, MouseEventType type) {
        // ENTER and EXIT arrive through the same event. They are dropped here and dealt with by
        // the separate subscription that growOnHover adds below.
        if (type == MouseEventType::CLICK || type == MouseEventType::DOUBLE_CLICK) onClick(type);
    });
    growOnHover(events, *sprite);
    return &events;
}

void onClick(SceneObject& root, const char* path, Component& owner, std::function<void()> action) {
    // A button that the layout lacks is passed over, and the rest of the scene is still wired.
    if (auto* button = bind<Button>(root, path)) button->onClick.subscribe(&owner, std::move(action));
}

} // namespace

void buildDialogsDemo(Scene& scene) {
    // Comes before the layout, so that the product configuration exists when the layout's objects
    // are created.
    productShell(scene);
    Layout::load(DialogsDemoLayout)->instantiate(nullptr, [](SceneObject& root) {
        // The handlers below hold a reference to this component, so it has to live for as long as
        // they can be called. It sits on the layout's root, above the objects that raise the
        // events.
        auto& c = root.addComponent<DialogsDemoController>();
        c.status = bind<Label>(root, "Canvas/StatusPanel/Status");
        c.starCount = bind<TextMesh>(root, "StarCount");
        c.balloon = bind<SpriteRenderer>(root, "Balloon");
        if (SceneObject* box = bindObject(root, "MessageBox")) {
            // Wiring comes first; the dialog's component is then read from the wired object.
            wireMessageBox(*box);
            c.messageBox = box->getComponent<MessageBox>();
        }
        if (SceneObject* panel = bindObject(root, "Cuprins")) {
            wireCuprins(*panel);
            c.cuprins = panel->getComponent<CuprinsCanvas>();
            c.cuprins->ElementClosed.subscribe(&c, [&c](InterfaceCanvasElement&) { c.contentsClosed(); });
        }

        clickable(root, "Balloon", [&c](MouseEventType) { c.balloonClicked(); });
        clickable(root, "Star", [&c](MouseEventType) { c.starClicked(); });
        if (auto* events = clickable(root, "Ladybug", [&c](MouseEventType t) { c.ladybugClicked(t); })) {
            // Asked for on this sprite alone, since the ladybug is the one whose handler tells the
            // two kinds of click apart.
            events->hasDoubleClick = true;
            c.ladybug = &events->sceneObject();
            // Read while building, before a click can start a hop, so it is the true resting
            // place.
            c.ladybugRest = events->sceneObject().transform().localPosition();
        }

        onClick(root, "Canvas/Menu/Countdown", c, [&c] { c.askWithCountdown(); });
        onClick(root, "Canvas/Menu/Question", c, [&c] { c.askQuestion(); });
        onClick(root, "Canvas/Menu/Message", c, [&c] { c.showMessage(); });
        onClick(root, "Canvas/Menu/Fallback", c, [&c] { c.showFallback(); });
        onClick(root, "Canvas/Menu/Contents", c, [&c] { c.openContents(); });
        onClick(root, "Canvas/Menu/NextScene", c, [&c] { c.nextScene(); });
    });
    // Hover (ENTER, EXIT) needs the processor's move events.
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

namespace {

// The second scene's smaller controller: it counts touches of the ladybug and leads back. It opens
// no dialogs, so it never has to give the pointer back.
class DialogsDemoNextController : public Component {
public:
    Ref<Label> status;
    Ref<SceneObject> ladybug;
    Vec3 ladybugRest;

    void ladybugClicked() {
        // Counted even if the sprite or the label is missing. It goes up before the text is made,
        // so the first touch reads "o dată".
        ++_touches;
        if (auto* bug = ladybug.get()) hop(*bug, ladybugRest);
        if (auto* s = status.get()) s->text("Ai atins buburuza " + dialogs_demo::timesText(_touches) + ".");
    }
    void back() { Navigator::getInstance().LoadLevel(SceneNames::DialogsDemo); }

protected:
    void start() override {
        if (EventSystem* events = EventSystem::current()) events->keyboardNavigation(true);
    }

private:
    int _touches = 0;
};

} // namespace

void buildDialogsDemoNext(Scene& scene) {
    // Repeated here because this scene can also be the first one; after the other demo scene it
    // finds everything in place.
    productShell(scene);
    // The loading screen waits for this scene to say it is ready.
    scene.createObject("SceneInit")
        .addComponent<KivUtils::Interface::Navigation::SceneInitMonitor>(dialogs_demo::NEXT_SCENE_READY_DELAY,
                                                                         0.0f);
    Layout::load(DialogsDemoNextLayout)->instantiate(nullptr, [](SceneObject& root) {
        auto& c = root.addComponent<DialogsDemoNextController>();
        c.status = bind<Label>(root, "Canvas/StatusPanel/Status");
        if (auto* events = clickable(root, "Ladybug", [&c](MouseEventType) { c.ladybugClicked(); })) {
            c.ladybug = &events->sceneObject();
            c.ladybugRest = events->sceneObject().transform().localPosition();
        }
        onClick(root, "Canvas/Back", c, [&c] { c.back(); });
    });
    // Set by each scene for itself, so that hovering does not depend on which one was built first.
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

// The loading screen's layout is listed next to the scene's own, because productShell gives the
// navigator its template during the build.
SceneAssets dialogsDemoAssets() {
    return layoutAssets({DialogsDemoLayout, LoadingScreenLayout}).sceneAssets();
}
SceneAssets dialogsDemoNextAssets() {
    return layoutAssets({DialogsDemoNextLayout, LoadingScreenLayout}).sceneAssets();
}
