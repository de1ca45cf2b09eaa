// Recorded journeys name the UI elements they act on, so a replay follows a button that the
// layout has moved or resized since; a vanished element fails the replay, by path and frame.

#include "TempDir.h"
#include "core/Engine.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/EventSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace platform;

namespace {

// Where the journey's elements are: screen pixels of their lower-left corners, and sizes.
struct Layout {
    Rect play{400, 300, 160, 40};
    bool withPlay = true;
    Rect slider{100, 100, 200, 20};
    Rect field{700, 500, 240, 36};
    Vec2 piece{100, 600};
};

struct Seen {
    int playClicks = 0, otherClicks = 0;
    Vec2 playClickedAt;
    float sliderValue = 0;
    std::string fieldText;
};

// Moves its object with the pointer that drags it.
class Draggable : public Component, public IDragHandler {
public:
    void onDrag(PointerEventData& e) override {
        RectTransform& rt = rectTransformOf(sceneObject());
        rt.anchoredPosition(rt.anchoredPosition() + e.delta / rt.screenScale());
    }
};

RectTransform& place(SceneObject& o, Rect r) {
    RectTransform& rt = rectTransformOf(o);
    rt.anchors({0, 0}, {0, 0});
    rt.pivot({0, 0});
    rt.anchoredPosition({r.x, r.y});
    rt.sizeDelta(r.size());
    return rt;
}

// Two buttons that share the name "Button" (the played one is the second), a slider, an
// input field and a piece that follows a drag, on a 1280 x 720 canvas at scale 1.
void build(const Layout& l, Seen& seen) {
    Canvas& canvas = ui::createCanvas("Canvas", {1280, 720}, 0.5f);
    SceneObject& panel = rectTransformOf(SceneObject::create("Panel", &canvas.sceneObject())).sceneObject();
    rectTransformOf(panel).stretch();
    Button& other = ui::createButton(panel, "Other");
    place(other.sceneObject(), {900, 100, 160, 40});
    other.onClick.subscribe([&seen] { ++seen.otherClicks; });
    if (l.withPlay) {
        Button& play = ui::createButton(panel, "Play");
        place(play.sceneObject(), l.play);
        play.onClick.subscribe([&seen] {
            ++seen.playClicks;
            seen.playClickedAt = EventSystem::current()->pointer().position;
        });
    }
    Slider& slider = ui::createSlider(panel, 0, 1, 0, l.slider.size());
    place(slider.sceneObject(), l.slider);
    slider.onValueChanged.subscribe([&seen](float v) { seen.sliderValue = v; });
    InputField& field = ui::createInputField(panel, "name");
    place(field.sceneObject(), l.field);
    field.onValueChanged.subscribe([&seen](const std::string& t) { seen.fieldText = t; });
    Image& piece = ui::createImage(panel, "Piece", Color::red(), {50, 50});
    place(piece.sceneObject(), {l.piece.x, l.piece.y, 50, 50});
    piece.sceneObject().addComponent<Draggable>();
}

constexpr int JourneyFrames = 40;

// The journey: clicks Play at a quarter of its width and three quarters of its height,
// drags the slider from 20% to 80%, types "42" into the field, drags the piece 300 px right.
void recordJourney(const std::filesystem::path& file) {
    Seen seen;
    Harness h{{.recordPath = file}};
    const Layout l;
    build(l, seen);
    h.step();
    h.click({l.play.x + l.play.width * 0.25f, l.play.y + l.play.height * 0.75f});
    const float y = l.slider.y + 10;
    h.pointerDown({l.slider.x + l.slider.width * 0.2f, y});
    h.step();
    for (float f : {0.4f, 0.6f, 0.8f}) {
        h.pointerMove({l.slider.x + l.slider.width * f, y});
        h.step();
    }
    h.pointerUp({l.slider.x + l.slider.width * 0.8f, y});
    h.step();
    h.click({l.field.x + 20, l.field.y + 18});
    h.typeText("42");
    h.step();
    h.pressKey(KeyCode::Return);
    const Vec2 grab = l.piece + Vec2{25, 25};
    h.pointerDown(grab);
    h.step();
    for (float dx : {100.0f, 200.0f, 300.0f}) {
        h.pointerMove(grab + Vec2{dx, 0});
        h.step();
    }
    h.pointerUp(grab + Vec2{300, 0});
    h.step(2);
    ASSERT_LT(h.engine().frameTime().frameCount, JourneyFrames);
    ASSERT_EQ(seen.playClicks, 1);
    ASSERT_NEAR(seen.sliderValue, 0.8f, 1e-3);
    ASSERT_EQ(seen.fieldText, "42");
}

struct Replayed {
    Seen seen;
    int exitCode = -1;
    Vec2 piece;
    std::vector<LogMessage> errors;
};

Replayed replay(const std::filesystem::path& file, const Layout& l) {
    Replayed r;
    Harness h{{.replayPath = file}};
    build(l, r.seen);
    r.exitCode = h.runtime().run({.frames = JourneyFrames});
    if (auto* piece = h.scenes().activeScene().find("Canvas/Panel/Piece")) {
        const Rect box = rectTransformOf(*piece).screenRect();
        r.piece = {box.x, box.y};
    }
    for (auto& m : h.logs())
        if (m.kind == LogKind::Error) r.errors.push_back(m);
    return r;
}

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ReplayByPath, TheRecordingNamesTheElementsAndThePointWithinThem) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "journey.jsonl";
    recordJourney(file);
    const std::string text = read(file);
    EXPECT_NE(text.find(R"("path":"Canvas/Panel/Button[1]","at":[0.25,0.75])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("type":"Text","text":"42","path":"Canvas/Panel/InputField")"), std::string::npos)
        << text;
    // The drag's moves are measured against the piece as it was when the press began.
    EXPECT_NE(text.find(R"("path":"Canvas/Panel/Piece","at":[6.5,0.5])"), std::string::npos) << text;
}

TEST(ReplayByPath, AMovedAndResizedLayoutStillGetsTheJourney) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "journey.jsonl";
    recordJourney(file);
    Layout moved;
    moved.play = {800, 600, 320, 60};
    moved.slider = {500, 200, 400, 30};
    moved.field = {100, 400, 300, 40};
    moved.piece = {300, 650};
    const Replayed r = replay(file, moved);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.errors.empty()) << r.errors.front().text;
    EXPECT_EQ(r.seen.playClicks, 1);
    EXPECT_EQ(r.seen.otherClicks, 0);
    EXPECT_NEAR(r.seen.playClickedAt.x, 800 + 320 * 0.25f, 0.01f);
    EXPECT_NEAR(r.seen.playClickedAt.y, 600 + 60 * 0.75f, 0.01f);
    EXPECT_NEAR(r.seen.sliderValue, 0.8f, 1e-3);
    EXPECT_EQ(r.seen.fieldText, "42");
    // Dragged 300 px from where it now starts: measured against the start, not the piece
    // that follows the pointer (which would run away).
    EXPECT_NEAR(r.piece.x, 600, 0.5f);
    EXPECT_NEAR(r.piece.y, 650, 0.5f);
}

TEST(ReplayByPath, AMissingElementFailsTheReplayNamingPathAndFrame) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "journey.jsonl";
    recordJourney(file);
    Layout without;
    without.withPlay = false;
    const Replayed r = replay(file, without);
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_FALSE(r.errors.empty());
    // The press, its release and the hover before them, each named with its frame.
    bool named = false;
    for (auto& e : r.errors)
        named |=
            e.text.find("frame 2: no UI element at path \"Canvas/Panel/Button[1]\"") != std::string::npos;
    EXPECT_TRUE(named) << r.errors.front().text;
    EXPECT_EQ(r.seen.otherClicks, 0); // nothing was clicked in its stead
    // The rest of the journey went on.
    EXPECT_NEAR(r.seen.sliderValue, 0.8f, 1e-3);
    EXPECT_EQ(r.seen.fieldText, "42");
}

TEST(ReplayByPath, LinesWithoutPathsReplayByPosition) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "old.jsonl";
    // As recordings were written before paths: the Play button's place in the first layout.
    std::ofstream(file) << R"({"frame":3,"type":"PointerMove","x":440,"y":330})"
                        << "\n"
                        << R"({"frame":4,"type":"PointerDown","x":440,"y":330,"button":0})"
                        << "\n"
                        << R"({"frame":5,"type":"PointerUp","x":440,"y":330,"button":0})"
                        << "\n"
                        << R"({"frame":6,"type":"PointerDown","x":980,"y":120,"button":0})"
                        << "\n"
                        << R"({"frame":7,"type":"PointerUp","x":980,"y":120,"button":0})"
                        << "\n";
    const Replayed same = replay(file, Layout{});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.seen.playClicks, 1);
    EXPECT_EQ(same.seen.otherClicks, 1);
    Layout moved;
    moved.play = {800, 600, 320, 60};
    const Replayed elsewhere = replay(file, moved);
    EXPECT_EQ(elsewhere.exitCode, 0);
    EXPECT_EQ(elsewhere.seen.playClicks, 0); // by position: where the button was
    EXPECT_EQ(elsewhere.seen.otherClicks, 1);
}

TEST(ReplayByPath, AJourneyWrittenByHandNeedsOnlyThePaths) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "hand.jsonl";
    std::ofstream(file) << R"({"frame":3,"type":"PointerDown","button":0,"path":"Canvas/Panel/Button[1]"})"
                        << "\n"
                        << R"({"frame":4,"type":"PointerUp","button":0,"path":"Canvas/Panel/Button[1]"})"
                        << "\n";
    Layout l;
    l.play = {1000, 50, 100, 100};
    const Replayed r = replay(file, l);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.seen.playClicks, 1);
    EXPECT_NEAR(r.seen.playClickedAt.x, 1050, 0.01f); // the centre
    EXPECT_NEAR(r.seen.playClickedAt.y, 100, 0.01f);
}

} // namespace
