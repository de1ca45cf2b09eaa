/*
 * Builds the widget part of a UI gallery: a canvas with two panels at fixed places, and one text
 * object in the world outside the canvas. Each panel carries a layout group that places its
 * children, so the code gives sizes rather than positions, mostly by attaching a layout element to
 * what a builder returns. The sample texts are Romanian, to show letters with diacritics in each
 * kind of widget. The sizes are chosen to add up within the panels, so changing one means checking
 * the sum of its row or column.
 */
#include "ui/Gallery.h"

#include "core/Scene.h"
#include "gfx/SortingLayers.h"
#include "ui/Builders.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/TextMesh.h"

#include <string>

namespace platform::ui {

namespace {
// Free places of the gallery's world picture (1280 x 720 reference): a block at the left
// and a strip along the bottom.
constexpr Rect LeftBlock{6, 140, 334, 240};
// Covers x 6 to 1274 and y 3 to 67, well below the left block, which starts at y 140.
constexpr Rect BottomStrip{6, 3, 1268, 64};

// Both anchors and the pivot sit in the parent's lower left corner, so the rectangle's x and y are
// the distance from that corner and sizeDelta is the full size.
RectTransform& at(RectTransform& rt, Rect r) {
    rt.anchors({0, 0}, {0, 0});
    rt.pivot({0, 0});
    rt.anchoredPosition({r.x, r.y});
    rt.sizeDelta(r.size());
    return rt;
}

// A fixed preferred size that the groups do not stretch.
template <class C> C& sized(C& c, float width, float height) {
    // An element already on the object is reused. A width of -1 is passed through and makes the
    // flexible width -1 instead of 0, so only the height is fixed; the column's rows use this. The
    // word `template` is required because C is a dependent type.
    auto& le = c.sceneObject().template getOrAddComponent<LayoutElement>();
    le.preferredWidthValue = width;
    le.preferredHeightValue = height;
    le.flexibleWidthValue = width < 0 ? -1 : 0;
    le.flexibleHeightValue = 0;
    return c;
}

const Color Panel = Color(0.84f, 0.87f, 0.93f, 0.92f);
} // namespace

void buildUiGalleryWidgets(Scene& scene) {
    (void)scene; // objects go into the active scene, which is the one being built
    FontPtr regular = Font::defaultFont();
    // Loaded as a font of its own with the bold file as its plain face, so labels using it are
    // bold without a style or tag.
    FontPtr bold = Font::load("Fonts/LiberationSans-Bold");
    Canvas& canvas = createCanvas("GalleryCanvas", {1280, 720}, 0.5f, 0);
    SceneObject& root = canvas.sceneObject();

    // The left block: a column laid out by a vertical group.
    Image& left = createImage(root, "Widgets", Panel);
    at(left.rectTransform(), LeftBlock);
    auto& column = left.sceneObject().addComponent<VerticalLayoutGroup>();
    column.padding = {8, 8, 6, 6};
    column.spacing = 5;
    // Rows keep their own heights: the seven add up to 170 and the six gaps to 30, so 200 of the
    // block's 240 is used before padding.
    column.childForceExpandHeight = false;
    SceneObject& col = left.sceneObject();

    // sized() returns the widget it was given, so creating, sizing and keeping the reference fit
    // in one expression.
    Label& title = sized(createLabel(col, "Galerie: ă â î ș ț Ă Â Î Ș Ț", bold, 20), -1, 26);
    title.color(Color::fromBytes(250, 210, 60));
    title.outlineColor(Color::fromBytes(40, 40, 60));
    title.outlineWidth(0.25f);
    sized(createLabel(col,
                      "<b>Îngroșat</b>, <i>înclinat</i>, <color=#D03030>roșu</color>, <size=20>mare</size>, "
                      "<color=blue><link=\"SUPPORT_LINK_ID\">legătură</link></color>",
                      regular, 14),
          -1, 20);

    RectTransform& row = createRect(col, "Buttons");
    sized(row, -1, 32);
    auto& buttons = row.sceneObject().addComponent<HorizontalLayoutGroup>();
    buttons.spacing = 6;
    for (const char* text : {"Înainte", "Înapoi", "Închis"}) {
        Button& b = createButton(row.sceneObject(), text, regular);
        if (Label* l = buttonLabel(b)) l->fontSize(16);
        // Compared as a std::string because comparing the two char pointers would test addresses,
        // not text. This button shows the disabled look.
        if (std::string(text) == "Închis") b.interactable(false);
    }

    RectTransform& toggles = createRect(col, "Toggles");
    sized(toggles, -1, 24);
    auto& th = toggles.sceneObject().addComponent<HorizontalLayoutGroup>();
    th.spacing = 8;
    Toggle& on = createToggle(toggles.sceneObject(), "Știu să citesc", regular, {150, 22});
    on.isOn(true);
    createToggle(toggles.sceneObject(), "Încă nu", regular, {150, 22});

    sized(createSlider(col, 0, 1, 0.6f, {300, 18}), -1, 18);
    InputField& field = sized(createInputField(col, "Scrie aici…", regular, {300, 30}), -1, 30);
    field.text("Țară");
    Label& cut =
        sized(createLabel(col, "Un rând prea lung se termină cu puncte de suspensie", regular, 15), -1, 20);
    // With wrapping off the text stays on one line, which is too long for the block, so the
    // ellipsis has something to cut.
    cut.wordWrapping(false);
    cut.overflow(TextOverflow::Ellipsis);

    // The bottom strip: a row laid out by a horizontal group.
    Image& strip = createImage(root, "MoreWidgets", Panel);
    at(strip.rectTransform(), BottomStrip);
    auto& r = strip.sceneObject().addComponent<HorizontalLayoutGroup>();
    r.padding = {6, 6, 4, 4};
    r.spacing = 12;
    // Items keep their widths: 260 + 128 + 260 + 140 + 200 + 160 is 1148, and five gaps of 12 make
    // 1208 of the strip's 1268 before padding. The tallest items take 56 of its height of 64.
    r.childForceExpandWidth = false;
    r.childForceExpandHeight = false;
    r.childAlignment = TextAnchor::MiddleLeft;
    SceneObject& bar = strip.sceneObject();

    ScrollRect& scroll = sized(createScrollView(bar, "Scroll", {260, 56}), 260, 56);
    for (int i = 1; i <= 8; ++i) {
        // Rows go under the scroll view's content object, not the view itself. Eight rows of 16
        // need at least 128, more than the view's height of 56, so there is something to scroll.
        Label& item = createLabel(scroll.content()->sceneObject(), "Rândul " + std::to_string(i) + ": ăîșț",
                                  regular, 14);
        item.sceneObject().addComponent<LayoutElement>().preferredHeightValue = 16;
    }
    // Matches the height of one row.
    scroll.scrollSensitivity = 16;

    RectTransform& grid = createRect(bar, "Grid");
    // Three cells of 40 with two gaps of 4 make 128. Two rows of 26 with one gap of 4 make exactly
    // 56, so the six colours below fill the grid; a seventh would need a third row.
    sized(grid, 3 * 40 + 2 * 4, 56);
    auto& g = grid.sceneObject().addComponent<GridLayoutGroup>();
    g.cellSize = {40, 26};
    g.spacing = {4, 4};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    g.childAlignment = TextAnchor::MiddleCenter;
    const Color colours[] = {Color::fromBytes(230, 90, 80),  Color::fromBytes(90, 180, 100),
                             Color::fromBytes(80, 130, 220), Color::fromBytes(240, 190, 60),
                             Color::fromBytes(160, 90, 200), Color::fromBytes(60, 190, 190)};
    int n = 0;
    for (Color c : colours) {
        Image& cell = createImage(grid.sceneObject(), "Cell", c);
        Label& l = createLabel(cell.sceneObject(), std::to_string(++n), bold, 16);
        // The label is stretched over its cell so that centring its text centres the number in the
        // coloured square.
        rectTransformOf(l.sceneObject()).stretch();
        l.alignment(TextAnchor::MiddleCenter);
        l.color(Color::white());
    }

    Label& fit =
        sized(createLabel(bar, "Un text lung care se micșorează singur ca să încapă în casetă", regular, 28),
              260, 52);
    // The label starts at 28, the upper limit, and may shrink to 8 to fit its box of 260 by 52.
    fit.autoSizing(true);
    fit.fontSizeMin(8);
    fit.fontSizeMax(28);
    fit.alignment(TextAnchor::MiddleLeft);

    InputField& number = sized(createInputField(bar, "Număr…", regular, {140, 30}), 140, 30);
    number.contentType = InputField::ContentType::IntegerNumber;
    Slider& whole = sized(createSlider(bar, 0, 10, 7, {200, 18}), 200, 18);
    // The starting value 7 is already whole, so this switch has nothing to round.
    whole.wholeNumbers(true);
    Label& center = sized(createLabel(bar, "Centrat\nîn casetă", regular, 16), 160, 52);
    center.alignment(TextAnchor::MiddleCenter);

    // Text in the world, among the sprites, right of the sparks.
    SceneObject& worldText = SceneObject::create("WorldText");
    worldText.transform().localPosition({3.4f, -1.1f, 0});
    auto& mesh = worldText.addComponent<TextMesh>();
    mesh.text("Text în lume: <b>școală</b>, țară");
    mesh.font(regular);
    mesh.fontSize(3);
    mesh.size({4.4f, 0.6f});
    mesh.color(Color::fromBytes(30, 30, 60));
    // The layer is added before the text names it in the next line. As it may exist already,
    // adding a known name again must stay harmless.
    SortingLayers::add("Foreground"); // present in the full gallery; added when built alone
    mesh.sortingLayerName("Foreground");
}

} // namespace platform::ui
