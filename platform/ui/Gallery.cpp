#include "ui/Gallery.h"

#include "core/Scene.h"
#include "ui/Builders.h"
#include "ui/ContentSizeFitter.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/TextMesh.h"

#include <string>

namespace platform::ui {

namespace {
RectTransform& at(RectTransform& rt, Vec2 lowerLeft, Vec2 size) {
    rt.anchors({0, 0}, {0, 0});
    rt.pivot({0, 0});
    rt.anchoredPosition(lowerLeft);
    rt.sizeDelta(size);
    return rt;
}
RectTransform& at(Component& c, Vec2 lowerLeft, Vec2 size) { return at(rectTransformOf(c.sceneObject()), lowerLeft, size); }
} // namespace

void buildUiGalleryWidgets(Scene& scene) {
    (void)scene; // objects go into the active scene, which is the one being built
    FontPtr regular = Font::defaultFont();
    FontPtr bold = Font::load("Fonts/LiberationSans-Bold");
    Canvas& canvas = createCanvas("GalleryCanvas", {1280, 720}, 0.5f, 0);
    SceneObject& root = canvas.sceneObject();

    Image& panel = createImage(root, "Panel", Color(1, 1, 1, 0.88f), {1260, 330});
    at(panel, {10, 10}, {1260, 330});
    SceneObject& p = panel.sceneObject();

    Label& title = createLabel(p, "Galerie UI: ă â î ș ț  Ă Â Î Ș Ț", bold, 30, {620, 40});
    at(title, {16, 280}, {620, 40});
    title.color(Color::fromBytes(250, 210, 60));
    title.outlineColor(Color::fromBytes(40, 40, 60));
    title.outlineWidth(0.2f);

    Label& rich = createLabel(p,
                              "<b>Îngroșat</b>, <i>înclinat</i>, <color=#D03030>roșu</color>, <size=28>mare</size>, "
                              "<color=blue><link=\"SUPPORT_LINK_ID\">o legătură</link></color>.",
                              regular, 20, {620, 34});
    at(rich, {16, 244}, {620, 34});

    // Buttons in a row.
    RectTransform& row = at(createRect(p, "Buttons"), {16, 190}, {620, 44});
    auto& h = row.sceneObject().addComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.childForceExpandWidth = false;
    for (const char* text : {"Înainte", "Înapoi", "Închis"}) {
        Button& b = createButton(row.sceneObject(), text, regular);
        b.sceneObject().addComponent<LayoutElement>().preferredWidthValue = 150;
        if (std::string(text) == "Închis") b.interactable(false);
    }

    Toggle& toggle = createToggle(p, "Știu să citesc", regular);
    at(toggle, {16, 150}, {260, 28});
    toggle.isOn(true);
    Toggle& off = createToggle(p, "Încă nu", regular);
    at(off, {290, 150}, {200, 28});

    Slider& slider = createSlider(p, 0, 1, 0.6f, {300, 20});
    at(slider, {16, 116}, {300, 20});

    InputField& field = createInputField(p, "Scrie aici…", regular);
    at(field, {16, 66}, {300, 36});
    field.text("Țară");
    InputField& empty = createInputField(p, "Număr…", regular);
    at(empty, {330, 66}, {160, 36});
    empty.contentType = InputField::ContentType::IntegerNumber;

    Label& fit = createLabel(p, "Un text lung care se micșorează ca să încapă în casetă", regular, 28, {300, 40});
    at(fit, {16, 16}, {300, 40});
    fit.autoSizing(true);
    fit.fontSizeMin(8);
    fit.fontSizeMax(28);
    Label& cut = createLabel(p, "Un rând care nu încape se termină cu puncte de suspensie", regular, 20, {300, 30});
    at(cut, {330, 20}, {300, 30});
    cut.wordWrapping(false);
    cut.overflow(TextOverflow::Ellipsis);

    // A scroll view of rows.
    ScrollRect& scroll = createScrollView(p, "Scroll", {280, 300});
    at(scroll, {660, 16}, {280, 300});
    for (int i = 1; i <= 10; ++i) {
        Label& item = createLabel(scroll.content()->sceneObject(), "Rândul " + std::to_string(i) + " – ăîșț", regular, 20);
        item.sceneObject().addComponent<LayoutElement>().preferredHeightValue = 28;
    }

    // A grid of coloured cells.
    RectTransform& grid = at(createRect(p, "Grid"), {960, 16}, {290, 300});
    auto& g = grid.sceneObject().addComponent<GridLayoutGroup>();
    g.cellSize = {135, 90};
    g.spacing = {10, 10};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 2;
    g.childAlignment = TextAnchor::MiddleCenter;
    const Color colours[] = {Color::fromBytes(230, 90, 80), Color::fromBytes(90, 180, 100), Color::fromBytes(80, 130, 220),
                             Color::fromBytes(240, 190, 60), Color::fromBytes(160, 90, 200), Color::fromBytes(60, 190, 190)};
    int n = 0;
    for (Color c : colours) {
        Image& cell = createImage(grid.sceneObject(), "Cell", c);
        Label& l = createLabel(cell.sceneObject(), std::to_string(++n), bold, 30);
        rectTransformOf(l.sceneObject()).stretch();
        l.alignment(TextAnchor::MiddleCenter);
        l.color(Color::white());
    }

    // Text in the world, among the sprites.
    SceneObject& worldText = SceneObject::create("WorldText");
    worldText.transform().localPosition({3.6f, 0.6f, 0});
    auto& mesh = worldText.addComponent<TextMesh>();
    mesh.text("Text în lume: <b>școală</b>, țară");
    mesh.font(regular);
    mesh.fontSize(4);
    mesh.size({5, 0.8f});
    mesh.color(Color::fromBytes(30, 30, 60));
    mesh.sortingLayerName("Foreground");
}

} // namespace platform::ui
