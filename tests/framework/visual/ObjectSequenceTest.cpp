/*
 * Checks a sequence object that shows one of its children at a time, and the number display built
 * from several such sequences, one per digit. The fixture builds both from plain named objects,
 * and two helpers turn their state into short strings so that a whole picture is compared at once.
 * State changes either through a setter, which takes effect at once, or by writing a public field,
 * which takes effect at the next frame. The tests keep these two paths apart, and cover
 * out-of-range input, saved components and the mouse receivers that pass the sequence or display
 * on.
 */
#include "visual/ObjectSequence.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "physics/BoxCollider2D.h"
#include "testing/Harness.h"
#include "visual/MultiDimensionalSpriteArray.h"
#include "visual/NumberDisplayMouseEvent.h"
#include "visual/ObjectSequenceNumberDisplay.h"
#include "visual/SequenceMouseEvent.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

using namespace platform;
using namespace KivUtils::Visual;
using ::testing::ElementsAre;

namespace {

class Sequences : public ::testing::Test {
protected:
    Harness h;
    Sequences() {
        // An empty scene is enough, since the tests create their own objects in it.
        h.scenes().registerScene("S", [](Scene&) {});
        h.loadScene("S");
    }
    // An object with `count` children "c0", "c1", ... and a sequence over them.
    ObjectSequence& sequence(const std::string& name, int count, SceneObject* parent = nullptr) {
        // The children are made before the component is added. Some tests go through `s.children`
        // right after this call, with no frame in between, so the children must already exist by
        // then.
        auto& o = SceneObject::create(name, parent);
        for (int i = 0; i < count; ++i)
            SceneObject::create("c" + std::to_string(i), &o);
        return o.addComponent<ObjectSequence>();
    }
    static std::string active(const ObjectSequence& s) {
        std::string out;
        for (auto& c : s.children)
            out += c->activeSelf() ? '1' : '0';
        return out;
    }
    // What a display shows: each digit's shown child, '_' for a hidden digit.
    static std::string shown(const ObjectSequenceNumberDisplay& d) {
        std::string out;
        // Child index 0 is written as '0', so the string equals the number only for a display that
        // counts from 0 and has at most ten children per digit.
        for (auto& n : d.numbers)
            out += n->sceneObject().activeSelf() ? static_cast<char>('0' + n->CurrentChildIndex()) : '_';
        return out;
    }
    // Builds a display whose digits are sequences of ten children, one for each figure 0 to 9. The
    // first entry in `numbers` is the leftmost digit.
    ObjectSequenceNumberDisplay& display(int digits, bool autoHide = true) {
        auto& o = SceneObject::create("Display");
        auto& d = o.addComponent<ObjectSequenceNumberDisplay>();
        d.AutoHideZero = autoHide;
        for (int i = 0; i < digits; ++i)
            d.numbers.emplace_back(&sequence("d" + std::to_string(i), 10, &o));
        return d;
    }
};

} // namespace

TEST_F(Sequences, ShowsExactlyOneChildAndClampsToTheLast) {
    auto& s = sequence("Seq", 4);
    std::vector<unsigned> events;
    s.CurrentChildChanged.subscribe([&](ObjectSequence* who, unsigned i) {
        EXPECT_EQ(who, &s);
        events.push_back(i);
    });
    // The first frame shows child 0 and raises no event, as the event list at the end confirms.
    h.step();
    EXPECT_EQ(active(s), "1000");
    s.CurrentChildIndex(2);
    EXPECT_EQ(active(s), "0010");
    EXPECT_EQ(s.CurrentChild()->name(), "c2");
    // 7 is past the last index of four children, so it becomes 3 and a warning names both values.
    s.setCurrentChildIndex(7u);
    EXPECT_EQ(active(s), "0001");
    EXPECT_EQ(s.CurrentChildIndex(), 3u);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Cannot set current sprite index to 7, using 3 instead!"));
    s.setCurrentChildIndex(-1); // a very large unsigned index
    EXPECT_EQ(s.CurrentChildIndex(), 3u);
    // The event carries the index after clamping, and it is raised even when the index stays the
    // same: the second 3 comes from the -1.
    EXPECT_THAT(events, ElementsAre(2u, 3u, 3u));
}

TEST_F(Sequences, AnIndexWrittenDirectlyIsShownNextFrameWithoutAnEvent) {
    auto& s = sequence("Seq", 3);
    int events = 0;
    s.CurrentChildChanged.subscribe([&](ObjectSequence*, unsigned) { ++events; });
    h.step();
    // Writing the field goes round the setter. The next frame clamps 9 to 2 and shows that child,
    // but tells no subscriber.
    s._currentChild = 9;
    h.step();
    EXPECT_EQ(s.CurrentChildIndex(), 2u);
    EXPECT_EQ(active(s), "001");
    s.children[0]->setActive(true); // two shown: put right by the next render
    // The index is already 2, yet the setter still redraws and hides the extra child. This call
    // accounts for the single event counted below.
    s.CurrentChildIndex(2);
    EXPECT_EQ(active(s), "001");
    EXPECT_EQ(events, 1);
}

TEST_F(Sequences, StartRandomPicksAChildThroughTheSetter) {
    std::set<unsigned> picked;
    // With 40 fair draws from three children, the chance that one of them is never picked is about
    // 3 * (2/3)^40, less than one in a million.
    for (int i = 0; i < 40; ++i) {
        auto& o = SceneObject::create("R");
        for (int c = 0; c < 3; ++c)
            SceneObject::create("c", &o);
        auto& s = o.addComponent<ObjectSequence>();
        // Set after the component is added and before the first frame, which is when the random
        // child is chosen.
        s.startRandom = true;
        int events = 0;
        s.CurrentChildChanged.subscribe([&](ObjectSequence*, unsigned) { ++events; });
        h.step();
        // An ordinary first frame raises no event, so this one shows that the pick went through
        // the setter.
        EXPECT_EQ(events, 1);
        EXPECT_EQ(
            std::count_if(s.children.begin(), s.children.end(), [](auto& c) { return c->activeSelf(); }), 1);
        picked.insert(s.CurrentChildIndex());
        destroyImmediate(o);
    }
    EXPECT_EQ(picked.size(), 3u);
}

TEST_F(Sequences, SavedComponentsByIndexAndKind) {
    auto& s = sequence("Seq", 3);
    for (auto& c : s.children)
        c->addComponent<BoxCollider2D>();
    // Stores one component per child, in the order of the children, so that a saved index matches
    // a child index.
    s.SaveComponents<BoxCollider2D>();
    ASSERT_EQ(s.SavedComponents.size(), 3u);
    EXPECT_EQ(s.GetSavedComponentAt<BoxCollider2D>(1), s.children[1]->getComponent<BoxCollider2D>());
    // Index 5 is clamped to the last one, 2, in the same way as a child index.
    EXPECT_EQ(s.GetSavedComponentAt<BoxCollider2D>(5), s.children[2]->getComponent<BoxCollider2D>());
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Cannot get saved compoment 5, using 2 instead!"));
    // The saved components are colliders. Asking for another kind gives null and an error in the
    // log, so callers must be ready for null.
    EXPECT_EQ(s.GetSavedComponentAt<ObjectSequence>(0), nullptr);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Type missmatch, returning null"));
    s.CurrentChildIndex(1);
    EXPECT_EQ(s.GetCurrentSavedComponent<BoxCollider2D>(), s.children[1]->getComponent<BoxCollider2D>());
    EXPECT_TRUE(ObjectSequence::IsValidArray(s.children));
    EXPECT_FALSE(ObjectSequence::IsValidArray(std::vector<int>{}));
    // The pointer form treats null like an empty array: both count as not valid.
    EXPECT_FALSE(ObjectSequence::IsValidArray(static_cast<const std::vector<int>*>(nullptr)));
}

TEST_F(Sequences, AnEmptySequenceRefusesAnIndexWithoutCrashing) {
    auto& s = sequence("Empty", 0);
    // With no children there is no last index to clamp to, so the request ends in a warning and
    // CurrentChild stays null.
    s.CurrentChildIndex(0);
    EXPECT_EQ(s.CurrentChild(), nullptr);
    h.step();
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "the sequence has no children"));
}

TEST_F(Sequences, NumberDisplayHidesLeadingZerosAndRefusesWhatItCannotShow) {
    // A null `warning` marks a number that the display accepts.
    struct Case {
        int number;
        bool autoHide;
        const char* shown;
        const char* warning;
    };
    // Auto-hide drops leading zeros only: 42 becomes "_42", the inner zero of 105 stays, and 0
    // keeps its last digit so that something is shown. A refused number leaves the 0 from the
    // first frame in place; it is not cut down to three digits.
    const Case cases[] = {
        {42, true, "_42", nullptr},
        {0, true, "__0", nullptr},
        {7, true, "__7", nullptr},
        {105, true, "105", nullptr},
        {42, false, "042", nullptr},
        {1234, true, "__0", "Cannot display 1234. Maximum amount of digits is: 3"},
        {-5, true, "__0", "Cannot display -5. Value must be positive."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // A new display per case, so that a refused number is compared with the starting 0 and not
        // with the previous case's number.
        auto& d = display(3, c.autoHide);
        h.step(); // the first frame draws the 0 it starts with
        h.clearLogs();
        d.setNumber(c.number);
        EXPECT_EQ(shown(d), c.shown);
        if (c.warning) {
            EXPECT_TRUE(h.hasLog(LogKind::Warning, c.warning));
        } else {
            EXPECT_EQ(d.currentNumber, c.number);
        }
        destroyImmediate(d.sceneObject());
    }
}

TEST_F(Sequences, NumberDisplayDrawsItsFieldEachFrame) {
    auto& d = display(2);
    h.step();
    EXPECT_EQ(shown(d), "_0");
    // A direct write is drawn by the next frame, after which `oldCurrentNumber` has caught up with
    // the field.
    d.currentNumber = 35;
    h.step();
    EXPECT_EQ(shown(d), "35");
    EXPECT_EQ(d.oldCurrentNumber, 35);
    // The setter draws at once; no frame is run before the check.
    d.setNumber(8);
    EXPECT_EQ(shown(d), "_8");
}

TEST_F(Sequences, NumberDisplayCountsFromItsFirstPicture) {
    auto& d = display(2);
    d.spritesStartFrom = 1; // child 0 shows 1
    h.step();
    d.setNumber(29);
    // The child index is the figure minus `spritesStartFrom`: 2 - 1 = 1 for the tens and 9 - 1 = 8
    // for the units.
    EXPECT_EQ(d.numbers[0]->CurrentChildIndex(), 1u);
    EXPECT_EQ(d.numbers[1]->CurrentChildIndex(), 8u);
}

TEST_F(Sequences, ReceiversHandTheirSequenceOrDisplayToSubscribers) {
    auto& s = sequence("Clickable", 2);
    s.sceneObject().addComponent<BoxCollider2D>();
    auto& r = s.sceneObject().addComponent<SequenceMouseEvent>();
    ObjectSequence* got = nullptr;
    r.MouseEvent.subscribe([&](ObjectSequence* t, KivUtils::Events::MouseEventType) { got = t; });
    // The event is dispatched by hand, so the test needs neither a pointer position nor a frame.
    // The subscriber gets the sequence on the receiver's own object.
    r.dispatchMouse(KivUtils::Events::MouseEventType::CLICK);
    EXPECT_EQ(got, &s);

    auto& d = display(1);
    d.sceneObject().addComponent<BoxCollider2D>();
    auto& nr = d.sceneObject().addComponent<NumberDisplayMouseEvent>();
    ObjectSequenceNumberDisplay* gotDisplay = nullptr;
    nr.MouseEvent.subscribe(
        [&](ObjectSequenceNumberDisplay* t, KivUtils::Events::MouseEventType) { gotDisplay = t; });
    nr.dispatchMouse(KivUtils::Events::MouseEventType::CLICK);
    EXPECT_EQ(gotDisplay, &d);

    MultiDimensionalSpriteArray row(2);
    row[0] = &s;
    EXPECT_EQ(row.Length(), 2);
    EXPECT_EQ(row[0].get(), &s);
    // A slot that was not filled tests as false, so check it before use.
    EXPECT_FALSE(row[1]);
}
