/*
 * Checks that input written as JSON lines comes back as the same events, and that playing such a
 * file back draws the same picture. The first tests turn single events into a line and back, or
 * feed the reader hand-written lines that it must accept or refuse. The last test goes end to end:
 * a scripted run is captured by an InputRecorder, then a fresh Harness is driven from that file by
 * an InputReplayer. Its comparison depends on both runs sharing the window size, the scene
 * builder, the order of registering and loading, and the number of frames.
 */
#include "GfxTestSupport.h"

#include "TempDir.h"
#include "core/Input.h"
#include "gfx/InputRecording.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace platform;
using namespace gfxtest;
using Type = InputEvent::Type;

// The defaults let a case spell out just the fields its kind carries; the rest stay neutral, so
// the round trip also shows that unset fields come back unset.
InputEvent event(Type t, Vec2 pos = {}, int button = 0, KeyCode key = KeyCode::None, std::string text = {}, int finger = 0,
                 Vec2 wheel = {}) {
    InputEvent e;
    e.type = t;
    e.position = pos;
    e.button = button;
    e.key = key;
    e.text = std::move(text);
    e.fingerId = finger;
    e.wheel = wheel;
    return e;
}

TEST(InputRecording, EveryEventKindSurvivesALine) {
    const InputEvent cases[] = {
        event(Type::PointerMove, {12.5f, 0.1f}),
        event(Type::PointerDown, {1, 2}, 1),
        event(Type::PointerUp, {3, 4}, 2),
        event(Type::Wheel, {}, 0, KeyCode::None, {}, 0, {0, -1.5f}),
        event(Type::KeyDown, {}, 0, KeyCode::UpArrow),
        event(Type::KeyUp, {}, 0, KeyCode::Escape),
        event(Type::Text, {}, 0, KeyCode::None, "ăîș \"q\"\n"),
        event(Type::TouchDown, {5, 6}, 0, KeyCode::None, {}, 3),
        event(Type::TouchMove, {7, 8}, 0, KeyCode::None, {}, 3),
        event(Type::TouchUp, {9, 10}, 0, KeyCode::None, {}, 3),
        event(Type::TouchCancel, {11, 12}, 0, KeyCode::None, {}, 4),
    };
    // Starts away from zero and rises with each case, from 7 to 17 over the eleven kinds, so a
    // reader that dropped or fixed the frame number would be caught.
    std::int64_t frame = 7;
    for (auto& e : cases) {
        const std::string line = recordedInputToJson({frame, e});
        // The file holds one event per line, so the newline inside the Text case has to be
        // escaped; a raw one would split the record in two.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        auto back = recordedInputFromJson(line);
        ASSERT_TRUE(back.has_value()) << line;
        EXPECT_EQ(back->frame, frame);
        EXPECT_TRUE(back->path.empty()) << line;
        const InputEvent& r = back->event;
        EXPECT_EQ(r.type, e.type) << line;
        // Compared exactly, so a value such as 0.1f must be written with enough digits to give the
        // same float back.
        EXPECT_EQ(r.position, e.position) << line;
        EXPECT_EQ(r.button, e.button) << line;
        EXPECT_EQ(r.key, e.key) << line;
        EXPECT_EQ(r.text, e.text) << line;
        EXPECT_EQ(r.fingerId, e.fingerId) << line;
        EXPECT_EQ(r.wheel, e.wheel) << line;
        ++frame;
    }
}

TEST(InputRecording, ALineNamesItsElementAndThePointWithinIt) {
    // The point is a fraction of the element, not pixels. One third is written as 0.333333, which
    // is about 3.4e-7 off and so within the 1e-6 allowed below.
    RecordedInput down{4, event(Type::PointerDown, {10, 20}), "Canvas/Menu/Button[1]", Vec2{0.25f, 1.0f / 3}};
    const std::string line = recordedInputToJson(down);
    EXPECT_NE(line.find(R"("path":"Canvas/Menu/Button[1]","at":[0.25,0.333333])"), std::string::npos) << line;
    auto back = recordedInputFromJson(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->path, down.path);
    ASSERT_TRUE(back->at.has_value());
    EXPECT_NEAR(back->at->y, 1.0f / 3, 1e-6);
    EXPECT_EQ(back->event.position, (Vec2{10, 20}));

    struct Case {
        const char* line;
        bool accepted;
    };
    // A path can stand in for a pointer's position, but half a position (x without y) is refused
    // even with a path. "at" needs a path, two numbers and a pointer event; a key takes a path
    // alone, and a wheel event with a path still needs its position.
    const Case cases[] = {
        {R"({"frame":1,"type":"KeyDown","key":9,"path":"Canvas/Ok"})", true},
        {R"({"frame":1,"type":"PointerUp","button":0,"path":"Canvas/Ok"})", true}, // by hand: the centre
        {R"({"frame":1,"type":"PointerUp","button":0})", false},                   // neither place nor path
        {R"({"frame":1,"type":"PointerUp","x":1,"button":0,"path":"Canvas/Ok"})", false},
        {R"({"frame":1,"type":"PointerUp","x":1,"y":2,"button":0,"path":""})", false},
        {R"({"frame":1,"type":"PointerUp","x":1,"y":2,"button":0,"path":7})", false},
        {R"({"frame":1,"type":"PointerUp","x":1,"y":2,"button":0,"path":"A","at":[1]})", false},
        {R"({"frame":1,"type":"PointerUp","x":1,"y":2,"button":0,"path":"A","at":[1,"2"]})", false},
        {R"({"frame":1,"type":"PointerUp","x":1,"y":2,"button":0,"at":[1,2]})", false},
        {R"({"frame":1,"type":"KeyDown","key":9,"path":"A","at":[1,2]})", false},
        {R"({"frame":1,"type":"Wheel","dx":0,"dy":1,"path":"A"})", false},
    };
    for (const Case& c : cases) {
        auto r = recordedInputFromJson(c.line);
        EXPECT_EQ(r.has_value(), c.accepted) << c.line;
        // Of the accepted lines just one is a PointerUp, the one with a path and no "at", so this
        // pins the default point to the middle of the element.
        if (r && r->event.type == Type::PointerUp) {
            EXPECT_EQ(r->at, (Vec2{0.5f, 0.5f})) << c.line;
        }
    }
}

TEST(InputRecording, BadReplayLinesAreSkippedWithTheirNumber) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "bad.jsonl";
    std::ofstream(file) << R"({"frame":2,"type":"KeyDown","key":97})" << "\n"
                        << "{not json\n"
                        << R"({"frame":3,"type":"Teleport"})" << "\n"
                        << R"({"frame":4,"type":"PointerDown","x":1})" << "\n"
                        << "\n"
                        << R"({"frame":-1,"type":"KeyUp","key":97})" << "\n"
                        << R"({"frame":5,"type":"KeyUp","key":99999})" << "\n"
                        << R"([1,2,3])" << "\n";
    Harness h;
    InputReplayer replay(h.engine(), file);
    EXPECT_EQ(replay.loaded(), 1u);
    for (int line : {2, 3, 4, 6, 7, 8}) EXPECT_TRUE(h.hasLog(LogKind::Warning, "line " + std::to_string(line) + " ")) << line;
    EXPECT_FALSE(h.hasLog(LogKind::Warning, "line 5 "));
    // A file that can't be opened is logged as an error and leaves an empty replayer; the
    // constructor doesn't throw.
    InputReplayer missing(h.engine(), dir.path() / "absent.jsonl");
    EXPECT_EQ(missing.loaded(), 0u);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "absent.jsonl"));
}

// Moves a square to where the pointer goes down; a key changes its colour; typed digits its size.
class Painter : public Component {
protected:
    void update() override {
        auto* r = getComponent<SpriteRenderer>();
        if (Input::getMouseButtonDown(0)) {
            // The 10 is the depth in front of the camera at which the point is taken; z is then
            // set to 0 so the square stays in its plane.
            const Vec3 w = Camera::main()->screenToWorldPoint({Input::mousePosition().x, Input::mousePosition().y, 10});
            transform().localPosition({w.x, w.y, 0});
        }
        if (Input::getKeyDown(KeyCode::C)) r->color(r->color() == Color::red() ? Color::blue() : Color::red());
        for (char c : Input::inputString())
            if (c >= '1' && c <= '9') transform().localScale({float(c - '0'), float(c - '0'), 1});
        // The angle in degrees is the touch's x in pixels, so the touch at x = 40 turns the square
        // by 40. Nothing resets it when the touch ends, so it still shows in the final picture.
        if (Input::touchCount() > 0) transform().localEulerAngles({0, 0, Input::getTouch(0).position.x});
    }
};

// Both runs build their scene here. The brush has to start red, because the single C press then
// turns it blue.
void buildPaint(Scene& scene) {
    addCamera(scene, 5, Color::white());
    addSquare(scene, "brush", {}, 1, Color::red()).sceneObject().addComponent<Painter>();
}

PixelImage runRecorded(const std::filesystem::path& file) {
    Harness h{{.width = 160, .height = 90}};
    h.scenes().registerScene("paint", buildPaint);
    InputRecorder recorder(h.engine(), file);
    EXPECT_TRUE(recorder.isOpen());
    // Registered before the scene loads, just as the replayer is, so that frame numbers mean the
    // same moment in both runs.
    h.engine().addSubsystem(recorder);
    h.loadScene("paint");
    h.click({20, 70});
    h.step(3);
    h.pressKey(KeyCode::C);
    h.typeText("3");
    h.step(2);
    h.touchDown(0, {40, 10});
    h.step();
    h.touchUp(0, {40, 10});
    h.click({120, 30});
    h.step(5);
    // Shut down before the caller reads the file back. The recorder is also destroyed before the
    // harness, being declared after it, so it leaves the engine first.
    recorder.shutdown();
    h.engine().removeSubsystem(recorder);
    return graphics(h).readPixels();
}

PixelImage runReplayed(const std::filesystem::path& file, std::size_t& left) {
    Harness h{{.width = 160, .height = 90}};
    h.scenes().registerScene("paint", buildPaint);
    InputReplayer replay(h.engine(), file);
    h.engine().addSubsystem(replay);
    h.loadScene("paint");
    // The explicit steps of the recorded run add up to 3 + 2 + 1 + 5 = 11; the other 6 frames pass
    // inside its input helpers. A changed script needs a new count here.
    h.step(17); // as many frames as the recorded run had after loading
    left = replay.pending();
    h.engine().removeSubsystem(replay);
    return graphics(h).readPixels();
}

TEST(InputRecording, AReplayUnderTheFixedStepReproducesTheRun) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "run.jsonl";
    const PixelImage recorded = runRecorded(file);
    std::ifstream in(file);
    int lines = 0;
    for (std::string l; std::getline(in, l);) ++lines;
    EXPECT_EQ(lines, 9); // down, up, key down, key up, text, touch down, touch up, down, up
    // A non-zero start, so the zero expected below can only come from the replayer's own count of
    // pending events.
    std::size_t left = 99;
    const PixelImage replayed = runReplayed(file, left);
    EXPECT_EQ(left, 0u);
    ASSERT_EQ(recorded.width, replayed.width);
    EXPECT_TRUE(recorded.rgba == replayed.rgba);
    // The run did something visible: the brush moved, turned blue and grew.
    EXPECT_TRUE(near(pixel(replayed, 120, 30), rgb(0, 0, 255)));
    // At 9 pixels per unit the brush, scaled to 3, is 27 pixels wide around (120, 30), so the
    // centre of the window where it began is white again.
    EXPECT_TRUE(near(pixel(replayed, 80, 45), rgb(255, 255, 255)));
}

} // namespace
