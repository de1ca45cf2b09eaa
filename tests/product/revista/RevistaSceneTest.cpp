// The magazine scene as the app builds it: bound from its layout without a problem, buttons big
// enough for children, Escape closing what is open before it goes home, the pointer resting
// while the table of contents covers the spread, and the arrow keys turning spreads.

#include "../scenes/SceneFixture.h"

#include "events/MouseEventProccessor.h"
#include "interface/revista/VirtualRevista.h"
#include "scenes/Revista/RevistaScene.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"

using namespace product_scenes_test;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Interface::VirtualRevista::VirtualRevista;

namespace {

class RevistaScene : public ProductScene {
protected:
    VirtualRevista* viewer = nullptr;
    void open() {
        h.scenes().registerScene(SceneNames::Revista, buildRevistaScene, revistaSceneAssets());
        ASSERT_TRUE(h.loadScene(SceneNames::Revista));
        viewer = object("Revista").getComponent<VirtualRevista>();
        ASSERT_TRUE(viewer);
    }
};

} // namespace

TEST_F(RevistaScene, IsBoundAndBigEnough) {
    open();
    for (const auto& line : h.logs())
        EXPECT_NE(line.kind, LogKind::Error) << line.text;
    EXPECT_EQ(viewer->pages.size(), 8u);
    EXPECT_EQ(viewer->chapterPageNumbers, (std::vector<std::int32_t>{2, 6, 10, 14}));
    EXPECT_EQ(viewer->contentButtons.size(), 10u);
    EXPECT_TRUE(viewer->pages[0].page);
    for (const char* button : {"Prev", "Next", "PrevChapter", "NextChapter", "Home", "Contents"}) {
        const Rect r = screenRect(object(std::string("Revista/") + button));
        EXPECT_GE(std::min(r.width, r.height), 64) << button;
    }
}

TEST_F(RevistaScene, EscapeClosesTheDetailThenTheContentsThenGoesHome) {
    open();
    click("Revista/PageAreas/RightTop");
    EXPECT_TRUE(viewer->detailViewShown());
    EXPECT_FALSE(object("Revista/Canvas").findChild("PageBar")->activeSelf());
    h.pressKey(KeyCode::Escape);
    EXPECT_FALSE(viewer->detailViewShown());
    EXPECT_TRUE(object("Revista/Canvas/PageBar").activeSelf());
    click("Revista/Contents");
    EXPECT_TRUE(viewer->content->activeSelf());
    EXPECT_FALSE(MouseEventProccessor::Instance().captureEvents());
    h.pressKey(KeyCode::Escape);
    EXPECT_FALSE(viewer->content->activeSelf());
    h.step(2);
    EXPECT_TRUE(MouseEventProccessor::Instance().captureEvents());
    h.pressKey(KeyCode::Escape);
    h.step();
    EXPECT_EQ(active(), SceneNames::Interface);
}

TEST_F(RevistaScene, AContentsEntryOverAnAreaOpensOnlyItsPage) {
    open();
    viewer->LoadPage(6); // the riddles' areas lie under the table's entries
    h.step();
    click("Revista/Contents");
    ASSERT_TRUE(SceneObject::find("ClickableArea_7_2"));
    // "Labirintul" (page 8), right over the comic's area 7_2 on page 7.
    ASSERT_TRUE(SceneObject::find("Revista/ContentsCanvas/Panel/Entries/Entry6"));
    h.click({840, 342});
    h.step(3);
    EXPECT_EQ(viewer->CurrentPageNumber(), 8);
    EXPECT_FALSE(viewer->detailViewShown());
}

TEST_F(RevistaScene, ArrowKeysTurnSpreadsUnlessThePageIsBeingTyped) {
    open();
    h.pressKey(KeyCode::RightArrow);
    EXPECT_EQ(viewer->CurrentPageNumber(), 2);
    h.pressKey(KeyCode::LeftArrow);
    EXPECT_EQ(viewer->CurrentPageNumber(), 0);
    viewer->pageNumberField->activateInputField();
    h.step();
    h.pressKey(KeyCode::RightArrow);
    EXPECT_EQ(viewer->currentDefinitionIndex, 0);
}
