// The main interface's one-job buttons on UI buttons and on sprites, the UI buttons' mouse
// events, the version label's corners and the support link.

#include "HomeFixture.h"
#include "events/MouseEventSystem.h"
#include "events/UiMouseEventSource.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "interface/buttons/FolderButton.h"
#include "interface/buttons/InterfaceButton.h"
#include "interface/buttons/InterfaceCloseButton.h"
#include "interface/buttons/PlayStoreButton.h"
#include "interface/buttons/SceneLoaderButton.h"
#include "interface/buttons/SiteButton.h"
#include "interface/ui/RichTextLinkHandler.h"
#include "interface/ui/VersionDisplayUtility.h"
#include "physics/BoxCollider2D.h"
#include "system/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace home_test;
using KivUtils::Events::MouseEventType;
using KivUtils::Interface::FolderButton;
using KivUtils::Interface::InterfaceButton;
using KivUtils::Interface::InterfaceCloseButton;
using KivUtils::Interface::PlayStoreButton;
using KivUtils::Interface::SceneLoaderButton;
using KivUtils::Interface::SiteButton;
using KivUtils::Interface::UI::RichTextLinkHandler;
using KivUtils::Interface::UI::VersionDisplayAlignment;
using KivUtils::Interface::UI::VersionDisplayUtility;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A 2 x 2 world-unit sprite with a collider, clickable through the pointer processor.
SceneObject& spriteButton(const std::string& name, Vec2 at) {
    auto& o = SceneObject::create(name);
    o.transform().position({at.x, at.y, 0});
    // The 100-pixel texture makes one world unit, which this scale doubles.
    o.transform().localScale({2, 2, 1});
    o.addComponent<SpriteRenderer>().sprite(Sprite::create(Texture::solid(Color::white(), 100, 100)));
    o.addComponent<BoxCollider2D>();
    return o;
}

// Harness clicks are given in screen pixels, so the world position goes through the main camera.
// The scene must already have one, as the pointer is used unchecked.
Vec2 screenOf(SceneObject& o) {
    Vec3 p = Camera::main()->worldToScreenPoint(o.transform().position());
    return {p.x, p.y};
}

} // namespace

TEST(UiMouseEventSource, TellsAUiButtonsPressInTheSpritesTerms) {
    HomeFixture f;
    f.open();
    auto& canvas = ui::createCanvas("C");
    auto& button = makeButton(canvas.sceneObject(), "B", {0, 0});
    std::vector<MouseEventType> seen;
    KivUtils::Events::mouseEventsOf(button.sceneObject()).subscribe([&](SceneObject* o, MouseEventType t) {
        EXPECT_EQ(o, &button.sceneObject());
        // PRESSED can repeat while the pointer is held for several frames. Dropping consecutive
        // repeats keeps the expected list independent of the number of steps.
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    });
    // The pointer reaches the button before it is pressed and leaves it after the release, so that
    // ENTER comes first and EXIT last.
    f.h.pointerMove(centreOf(button));
    f.h.step(2);
    f.h.pointerDown(centreOf(button));
    f.h.step(3);
    f.h.pointerUp(centreOf(button));
    f.h.step(2);
    f.h.pointerMove({5, 5});
    f.h.step(2);
    EXPECT_THAT(seen, ElementsAre(MouseEventType::ENTER, MouseEventType::DOWN, MouseEventType::PRESSED,
                                  MouseEventType::UP, MouseEventType::CLICK, MouseEventType::EXIT));

    // Nothing while a panel has the pointer processor's capture off; a key press is a click.
    seen.clear();
    // The earlier sequence was cleared, so an empty list means that this whole click was
    // swallowed.
    MouseEventProccessor::Instance().captureEvents(false);
    f.click(button);
    EXPECT_THAT(seen, IsEmpty());
    MouseEventProccessor::Instance().captureEvents(true);
    // Submitting involves no pointer, so CLICK arrives alone, without DOWN or UP around it.
    button.onSubmit();
    EXPECT_THAT(seen, ElementsAre(MouseEventType::CLICK));
}

TEST(SceneLoaderButton, LoadsItsSceneOrTheOneItsObjectIsNamedAfter) {
    // A name made only of blanks counts as not configured: the second pass must fall back on the
    // object's name, VideoPlayer.
    for (std::string configured : {"Interface_Capitol", "  "}) {
        HomeFixture f;
        f.open();
        auto& canvas = ui::createCanvas("C");
        auto& button = makeButton(canvas.sceneObject(), "VideoPlayer", {0, 0});
        button.sceneObject().addComponent<SceneLoaderButton>().sceneToLoad = configured;
        // Gives the new component a frame to start before it is clicked; the step after the click
        // lets the scene change take effect.
        f.h.step();
        f.click(button);
        f.h.step();
        EXPECT_EQ(f.active(), configured == "  " ? "VideoPlayer" : configured);
    }
}

TEST(SceneLoaderButton, ASpriteButtonLoadsOnItsClick) {
    HomeFixture f;
    f.open();
    // sceneToLoad is left untouched here, so the target can only come from the object's name.
    auto& sprite = spriteButton("Interface_Capitol", {0, 0});
    sprite.addComponent<SceneLoaderButton>();
    f.h.step();
    f.h.click(screenOf(sprite));
    f.h.step();
    EXPECT_EQ(f.active(), "Interface_Capitol");
}

TEST(InterfaceCloseButton, EscapeQuitsUnlessAPanelHasThePointer) {
    HomeFixture f;
    f.open();
    SceneObject::create("Closer").addComponent<InterfaceCloseButton>();
    f.h.step();
    // Escape is a key, yet it obeys the same capture flag as the pointer. The blocked press has to
    // be tried first, because a quit request made earlier would hide a failure.
    MouseEventProccessor::Instance().captureEvents(false);
    f.h.pressKey(KeyCode::Escape);
    EXPECT_FALSE(Application::quitRequested());
    MouseEventProccessor::Instance().captureEvents(true);
    f.h.pressKey(KeyCode::Escape);
    EXPECT_TRUE(Application::quitRequested());
}

TEST(InterfaceCloseButton, ASpriteCloseButtonQuitsOnItsClick) {
    HomeFixture f;
    f.open();
    // Placed off the centre, so the click hits only if its world position is converted to the
    // right screen point.
    auto& sprite = spriteButton("Close", {3, 0});
    sprite.addComponent<InterfaceCloseButton>();
    f.h.step();
    // Sprites get their clicks through the pointer processor, whose mouse-move capture is expected
    // to be on once the close button has started.
    EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    f.h.click(screenOf(sprite));
    EXPECT_TRUE(Application::quitRequested());
}

TEST(SiteButton, OpensTheConfiguredAddressAndHidesWithoutOne) {
    HomeFixture f;
    f.open();
    auto& canvas = ui::createCanvas("C");
    // The three buttons stand 200 units apart, so the click on one cannot land on another.
    auto& site = makeButton(canvas.sceneObject(), "Site", {-200, 0});
    site.sceneObject().addComponent<SiteButton>().url = "https://www.example.org/caiet";
    auto& unset = makeButton(canvas.sceneObject(), "Unset", {0, 0});
    unset.sceneObject().addComponent<SiteButton>();
    auto& bad = makeButton(canvas.sceneObject(), "Bad", {200, 0});
    // A file address is filled in but not acceptable as a web site; it hides the button just as a
    // missing one does, with a warning of its own.
    bad.sceneObject().addComponent<SiteButton>().url = "file:///etc/passwd";
    // The addresses were assigned after the components had been added, so the decision to hide is
    // made in this step and not on creation.
    f.h.step();
    EXPECT_TRUE(f.shown(site));
    EXPECT_FALSE(f.shown(unset));
    EXPECT_FALSE(f.shown(bad));
    EXPECT_TRUE(
        f.h.hasLog(LogKind::Warning, "No web site address is configured; the button Unset is hidden."));
    EXPECT_TRUE(
        f.h.hasLog(LogKind::Warning, "Unusable web site address is configured; the button Bad is hidden."));
    f.click(site);
    EXPECT_THAT(f.h.openedUrls(), ElementsAre("https://www.example.org/caiet"));
}

TEST(PlayStoreButton, OpensTheStorePageOfTheConfiguration) {
    HomeFixture f;
    // The button is given no address of its own below, so the one it opens must come from this
    // configuration value.
    f.config->STORE_URL = "https://store.example.org/dev/kiv";
    f.open();
    auto& canvas = ui::createCanvas("C");
    auto& store = makeButton(canvas.sceneObject(), "Store", {0, 0});
    store.sceneObject().addComponent<PlayStoreButton>();
    f.h.step();
    f.click(store);
    EXPECT_THAT(f.h.openedUrls(), ElementsAre("https://store.example.org/dev/kiv"));
}

TEST(FolderButton, NeverShowsAndOpensNothingHere) {
    HomeFixture f;
    f.open();
    auto& sprite = spriteButton("Folder", {0, 0});
    auto& folder = sprite.addComponent<FolderButton>();
    f.h.step();
    // The object switches itself off during its first step, whatever the pointer does.
    EXPECT_FALSE(sprite.activeSelf());
    EXPECT_EQ(folder.folderName, "Resurse");
    // An inactive sprite cannot be clicked, so the handler is called directly. It must still be
    // harmless: the path is built in Windows form and a warning is logged where no explorer
    // exists.
    folder.doOpenFolder(&sprite, MouseEventType::CLICK);
    EXPECT_THAT(folder.folderPath(), ::testing::EndsWith("\\Resurse"));
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "there is no Windows file explorer here"));
}

TEST(InterfaceButton, IgnoresThePressesResetsOnExitAndRefusesOtherValues) {
    HomeFixture f;
    f.open();
    auto& sprite = spriteButton("Look", {0, 0});
    auto& look = sprite.addComponent<InterfaceButton>();
    // Listening begins while the component is being added; no frame has been stepped yet.
    EXPECT_TRUE(look.listening());
    EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    // The values 0 to 7 are the accepted event types, so 8, tried next, is the first one outside
    // the range.
    for (int t = 0; t <= 7; ++t)
        EXPECT_NO_THROW(look.HandleMouseEvent(&sprite, static_cast<MouseEventType>(t)));
    try {
        look.HandleMouseEvent(&sprite, static_cast<MouseEventType>(8));
        // Reached only if the call above did not throw.
        ADD_FAILURE() << "8 was taken";
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("(Parameter 'type')"));
    }
    // On a UI image it does nothing at all.
    auto& canvas = ui::createCanvas("C");
    auto& image = ui::createImage(canvas.sceneObject(), "Picture");
    // A UI image gets neither a subscription nor an event component, in contrast to the sprite
    // above.
    EXPECT_FALSE(image.sceneObject().addComponent<InterfaceButton>().listening());
    EXPECT_EQ(image.sceneObject().getComponent<KivUtils::Events::MouseEventSystem>(), nullptr);
}

TEST(VersionDisplayUtility, DrawsTheVersionInTheConfiguredCorner) {
    HomeFixture f;
    f.open();
    struct Case {
        // Kept as an int so that a value outside the four corners can be tried: 7 must give the
        // same upper right corner as 1.
        int alignment;
        // Fractions of the screen with y pointing up, so {0, 1} is the upper left corner.
        Vec2 point;
        TextAnchor anchor;
    };
    for (auto c : {Case{0, {0, 1}, TextAnchor::UpperLeft}, Case{1, {1, 1}, TextAnchor::UpperRight},
                   Case{2, {0, 0}, TextAnchor::LowerLeft}, Case{3, {1, 0}, TextAnchor::LowerRight},
                   Case{7, {1, 1}, TextAnchor::UpperRight}}) {
        auto* label =
            VersionDisplayUtility::ShowAppVersion(static_cast<VersionDisplayAlignment>(c.alignment), "1.2.3");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "v1.2.3");
        EXPECT_EQ(label->sceneObject().name(), "VersionText");
        EXPECT_EQ(label->sceneObject().parent()->name(), "VersionCanvas");
        EXPECT_EQ(label->alignment(), c.anchor) << c.alignment;
        EXPECT_FLOAT_EQ(label->fontSize(), 20);
        // As it is no raycast target, the label cannot take clicks meant for what lies beneath it.
        EXPECT_FALSE(label->raycastTarget());
        auto* rect = label->sceneObject().getComponent<RectTransform>();
        // With both anchors and the pivot on one point, the label's own corner is pinned to the
        // same corner of the screen, and the text grows inwards from there.
        EXPECT_EQ(rect->anchorMin(), c.point) << c.alignment;
        EXPECT_EQ(rect->anchorMax(), c.point);
        EXPECT_EQ(rect->pivot(), c.point);
        auto* canvas = label->sceneObject().parent()->getComponent<Canvas>();
        // The high order draws the label above canvases with lower ones.
        EXPECT_EQ(canvas->sortingOrder(), 9999);
        EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceCamera);
        // Its text lies inside the screen, in the corner's half.
        f.h.step();
        const Rect r = rect->screenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.width, 1280);
        // 360 is half the screen height: the label's centre must lie above it exactly when the
        // corner's y is 1.
        EXPECT_EQ(r.y + r.height / 2 > 360, c.point.y == 1) << c.alignment;
        // Destroying the canvas takes its label along, so no case starts with the label of the one
        // before.
        destroyImmediate(*label->sceneObject().parent());
    }
}

TEST(RichTextLinkHandler, AClickOnTheSupportLinkOpensTheSupportPageAndBesideItNothing) {
    HomeFixture f;
    f.config->SUPPORT_URL = "https://www.example.org/ajutor";
    f.open();
    auto& canvas = ui::createCanvas("C");
    auto& label =
        ui::createLabel(canvas.sceneObject(),
                        "Ajutor: <link=\"SUPPORT_LINK_ID\">aici</link> sau <link=\"OTHER\">acolo</link>",
                        nullptr, 40, {900, 60});
    // Left alignment makes the line begin at the rectangle's left edge, which the click beside the
    // links relies on.
    label.alignment(TextAnchor::MiddleLeft);
    auto& handler = label.sceneObject().addComponent<RichTextLinkHandler>();
    // The handler has already taken its address from the configuration when it is added, before
    // any step.
    EXPECT_EQ(handler.URL, "https://www.example.org/ajutor");
    f.h.step();
    const Rect r = label.sceneObject().getComponent<RectTransform>()->screenRect();
    // Find the two links by their ids along the line.
    std::optional<Vec2> support, other;
    // Probes the middle of the line every 4 pixels and keeps the first point found on each link,
    // so the test does not depend on glyph widths.
    for (float x = r.x; x < r.x + r.width; x += 4) {
        const Vec2 p{x, r.y + r.height / 2};
        const std::string id = label.linkIdAt(p);
        if (id == "SUPPORT_LINK_ID" && !support) support = p;
        if (id == "OTHER" && !other) other = p;
    }
    // Both points are dereferenced below, so the test has to stop here if either link was not
    // found.
    ASSERT_TRUE(support && other);
    // Two pixels from the left edge lies the plain text "Ajutor: ", which belongs to no link.
    f.h.click({r.x + 2, r.y + r.height / 2}); // beside the links
    // This is a real link, but its id is not the support one, so it must open nothing either.
    f.h.click(*other);
    EXPECT_THAT(f.h.openedUrls(), IsEmpty());
    f.h.click(*support);
    EXPECT_THAT(f.h.openedUrls(), ElementsAre("https://www.example.org/ajutor"));
}
