// A dialog put together the way the framework's code-built message box is: a column with
// a scrollable message that takes the free height and a right-aligned row of buttons.

#include "UiTestSupport.h"

#include "ui/CanvasScaler.h"
#include "ui/ContentSizeFitter.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/Mask.h"

using namespace platform;

namespace {

using Dialog = uitest::UiFixture;

TEST_F(Dialog, ColumnWithScrollableMessageAndButtonRow) {
    auto& scaler = *root().getComponent<CanvasScaler>();
    scaler.referenceResolution = {1024, 720};
    scaler.matchWidthOrHeight = 0; // 1280 wide: scale 1.25
    Image& dialog = ui::createImage(root(), "Dialog", Color::black(), {900, 560});
    auto& col = dialog.sceneObject().addComponent<VerticalLayoutGroup>();
    col.padding = {32, 32, 28, 28};
    col.spacing = 18;
    col.childAlignment = TextAnchor::MiddleCenter;
    col.childForceExpandWidth = true;
    col.childForceExpandHeight = false;

    Image& viewport = ui::createImage(dialog.sceneObject(), "MessageViewport", Color(1, 1, 1, 0.01f));
    viewport.sceneObject().addComponent<Mask>().showMaskGraphic = false;
    auto& vle = viewport.sceneObject().addComponent<LayoutElement>();
    vle.minHeightValue = 100;
    vle.flexibleHeightValue = 1;
    RectTransform& content = ui::createRect(viewport.sceneObject(), "MessageContent", {0, 0});
    content.anchors({0, 1}, {1, 1});
    content.pivot({0.5f, 1});
    auto& cv = content.sceneObject().addComponent<VerticalLayoutGroup>();
    cv.childForceExpandHeight = false;
    content.sceneObject().addComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += "Redarea filmelor a fost oprită. ";
    Label& message = ui::createLabel(content.sceneObject(), text, nullptr, 22);
    auto& scroll = viewport.sceneObject().addComponent<ScrollRect>();
    scroll.content(&content);

    RectTransform& buttons = ui::createRect(dialog.sceneObject(), "Buttons");
    auto& row = buttons.sceneObject().addComponent<HorizontalLayoutGroup>();
    row.spacing = 8;
    row.childAlignment = TextAnchor::MiddleRight;
    row.childControlWidth = true;
    row.childControlHeight = true;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    buttons.sceneObject().addComponent<LayoutElement>().preferredHeightValue = 40;
    Button& ok = ui::createButton(buttons.sceneObject(), "OK");
    auto& ble = ok.sceneObject().addComponent<LayoutElement>();
    ble.minWidthValue = 90;
    ble.preferredWidthValue = 118;
    ble.preferredHeightValue = 40;

    h.step(2);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
    RectTransform& vp = viewport.rectTransform();
    // Width: 900 - 64; height: 560 - 56 padding - 18 spacing - 40 buttons.
    EXPECT_NEAR(vp.rect().width, 836, 0.01);
    EXPECT_NEAR(vp.rect().height, 446, 0.01);
    // The wrapped message is taller than the viewport; the content follows it.
    EXPECT_GT(message.rectTransform().rect().height, 446);
    EXPECT_NEAR(content.rect().height, message.rectTransform().rect().height, 0.01);
    EXPECT_NEAR(message.rectTransform().rect().width, 836, 0.01);
    // The button sits at the right end of its row, 118 wide, in screen pixels x 1.25.
    Rect okRect = rectTransformOf(ok.sceneObject()).screenRect();
    Rect dialogRect = dialog.rectTransform().screenRect();
    EXPECT_NEAR(okRect.xMax(), dialogRect.xMax() - 32 * 1.25f, 0.1);
    EXPECT_NEAR(okRect.width, 118 * 1.25f, 0.1);
    EXPECT_NEAR(okRect.y, dialogRect.y + 28 * 1.25f, 0.1);
    // Scrolled to the end, the message's bottom meets the viewport's.
    scroll.verticalNormalizedPosition(0);
    EXPECT_NEAR(content.screenRect().y, vp.screenRect().y, 0.1);
}

} // namespace
