// Elements that read their kind and number from their names, and the resolver that numbers
// a root's children as pairs of lesson and game.

#include "ChapterFixture.h"

#include "physics/CircleCollider2D.h"

#include <gmock/gmock.h>

using namespace chapter_test;

namespace {

// A name and what must come of it. The two collider flags are separate because a name holding both
// kind words gets both shapes.
struct NameCase {
    const char* name;
    CapElementType type;
    int id;
    bool box, circle;
};

class ElementNames : public ::testing::TestWithParam<NameCase> {};

// Resolution waits for the first frame step, which lets a caller set tryToResolve after adding the
// component. The flag clears itself, so a name is read once.
TEST_P(ElementNames, ResolveAtTheFirstFrameStep) {
    const NameCase& c = GetParam();
    Harness h;
    h.scenes().registerScene("S", [](Scene&) {});
    h.loadScene("S");
    // The square gives the element something drawn, from which a collider's size can be taken.
    auto& o = square(c.name, nullptr, {0, 0});
    // Configured values that a name without that part must keep.
    auto& e = o.addComponent<Element>(CapElementType::LESSON, 7);
    e.tryToResolve = true;
    // Adding the component alone must not create a collider; that is part of resolving.
    EXPECT_EQ(o.getComponent<BoxCollider2D>(), nullptr);
    h.step();
    EXPECT_FALSE(e.tryToResolve);
    EXPECT_EQ(e.getElementType(), c.type);
    EXPECT_EQ(e.getElementID(), c.id);
    EXPECT_EQ(o.getComponent<BoxCollider2D>() != nullptr, c.box);
    EXPECT_EQ(o.getComponent<platform::CircleCollider2D>() != nullptr, c.circle);
    // A second step changes nothing, even after a rename.
    o.name("game9");
    // Reading the new name would give a GAME with number 9, so an unchanged number shows that the
    // name was not read again.
    h.step();
    EXPECT_EQ(e.getElementID(), c.id);
}

// Kind, number and collider are worked out independently. "game_lesson1" holds both words: GAME
// wins as the type, yet both colliders appear. "Lesson12" yields 2, its last digit. "Intro5" takes
// the 5 but has no kind word, so it keeps the configured LESSON and gets no collider.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementNames,
    ::testing::Values(NameCase{"Lesson1", CapElementType::LESSON, 1, true, false},
                      NameCase{"PART3", CapElementType::LESSON, 3, true, false},
                      NameCase{"joc2", CapElementType::GAME, 2, false, true},
                      NameCase{"Game4", CapElementType::GAME, 4, false, true},
                      NameCase{"game_lesson1", CapElementType::GAME, 1, true, true},
                      NameCase{"Lesson12", CapElementType::LESSON, 2, true, false}, // one digit only
                      NameCase{"lesson", CapElementType::LESSON, 7, true, false},   // no digit: keeps 7
                      NameCase{"Intro5", CapElementType::LESSON, 5, false, false}), // no kind word
    [](const auto& info) { return std::string(info.param.name); });

TEST(Element, ColliderFitsWhatTheObjectDrawsAndAnAuthoredOneIsKept) {
    Harness h;
    h.scenes().registerScene("S", [](Scene&) {});
    h.loadScene("S");
    // A card drawn by a child 3 x 2 units big, off the element's centre by (1, 0).
    auto& lessonObject = SceneObject::create("Lesson1");
    // With the element at (4, 1) and the card 1 to its right, the card's centre is (5, 1). It
    // spans x from 3.5 to 6.5 and y from 0 to 2.
    lessonObject.transform().position({4, 1, 0});
    auto& card = square("Card", &lessonObject, {1, 0});
    // Stretches the 2-unit wide sprite to 3 units; the height stays 2.
    card.transform().localScale({1.5f, 1, 1});
    auto& lessonElement = lessonObject.addComponent<Element>();
    lessonElement.tryToResolve = true;
    auto& gameObject = square("joc1", nullptr, {-4, 0});
    gameObject.addComponent<Element>().tryToResolve = true;
    auto& authored = square("Lesson2", nullptr, {0, -3});
    // Much smaller than the 2 x 2 sprite, so a refit or a second collider would show in the checks
    // below.
    authored.addComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    authored.addComponent<Element>().tryToResolve = true;
    h.step();

    auto* box = lessonObject.getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size().x, 3, 1e-4);
    EXPECT_NEAR(box->size().y, 2, 1e-4);
    EXPECT_NEAR(box->offset().x, 1, 1e-4);
    // x = 6.4 lies inside only because the box follows the card's offset: centred on the element
    // it would end at 5.5. The next point, x = 2.4, is left of the card's edge at 3.5.
    EXPECT_TRUE(box->overlapPoint({6.4f, 1.9f}));
    EXPECT_FALSE(box->overlapPoint({2.4f, 1}));
    auto* circle = gameObject.getComponent<platform::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    // Half the side of the 2 x 2 square.
    EXPECT_NEAR(circle->radius(), 1, 1e-4);
    EXPECT_EQ(authored.getComponents<BoxCollider2D>().size(), 1u);
    EXPECT_NEAR(authored.getComponent<BoxCollider2D>()->size().x, 0.5f, 1e-4);
}

TEST(Element, SameMetadataMeansSameKindAndNumber) {
    Harness h;
    h.scenes().registerScene("S", [](Scene&) {});
    h.loadScene("S");
    auto& e = SceneObject::create("E").addComponent<Element>(CapElementType::GAME, 2);
    using KivUtils::Interface::CapitolInterface::VirtualElement;
    EXPECT_TRUE(e.isSameElementMetadata(VirtualElement(CapElementType::GAME, 2)));
    EXPECT_FALSE(e.isSameElementMetadata(VirtualElement(CapElementType::LESSON, 2)));
    EXPECT_FALSE(e.isSameElementMetadata(VirtualElement(CapElementType::GAME, 3)));
    // A null pointer is a valid argument and matches nothing.
    EXPECT_FALSE(e.isSameElementMetadata(nullptr));
}

TEST(CapButtonResolver, NumbersChildrenInNumberOrderAsLessonGamePairs) {
    Harness h;
    h.scenes().registerScene("S", [](Scene& s) {
        auto& root = s.createObject("Root");
        // Created out of order and with a name that is no number, so the result can come neither
        // from creation order nor from plain counting of children.
        for (const char* name : {"3", "1", "x", "2", "4"})
            square(name, &root, {0, 0});
        // Added after the children so that they exist when it runs. Its work is finished by the
        // time loadScene returns, and the test needs no frame step.
        root.addComponent<CapButtonResolver>();
    });
    h.loadScene("S");
    SceneObject& root = *SceneObject::find("Root");
    EXPECT_EQ(root.getComponent<CapButtonResolver>(), nullptr); // it removed itself
    struct Want {
        const char* name;
        CapElementType type;
        int id;
    };
    // Counting from 1, odd places are lessons and even ones games, and each pair shares a number:
    // places 3 and 4 are lesson 2 and game 2.
    for (Want w : {Want{"1", CapElementType::LESSON, 1}, Want{"2", CapElementType::GAME, 1},
                   Want{"3", CapElementType::LESSON, 2}, Want{"4", CapElementType::GAME, 2}}) {
        SCOPED_TRACE(w.name);
        SceneObject& child = *root.findChild(w.name);
        auto* e = child.getComponent<Element>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getElementType(), w.type);
        EXPECT_EQ(e->getElementID(), w.id);
        const bool lesson = w.type == CapElementType::LESSON;
        EXPECT_EQ(child.getComponent<BoxCollider2D>() != nullptr, lesson);
        EXPECT_EQ(child.getComponent<platform::CircleCollider2D>() != nullptr, !lesson);
    }
    SceneObject& x = *root.findChild("x");
    // A child whose name is no number is passed over entirely, with neither an element nor a
    // collider.
    EXPECT_EQ(x.getComponent<Element>(), nullptr);
    EXPECT_EQ(x.getComponent<platform::Collider2D>(), nullptr);
    EXPECT_TRUE(h.hasLog("CapButtonResolver sorted elements: 1, 2, 3, 4"));
}

TEST(CapButtonResolver, ComparesNamesAsNumbers) {
    Harness h;
    h.scenes().registerScene("S", [](Scene&) {});
    h.loadScene("S");
    auto& a = SceneObject::create("10");
    auto& b = SceneObject::create("9");
    auto& c = SceneObject::create(" 9");
    // As text "10" would sort before "9"; as numbers it comes after. The leading space in " 9"
    // makes no difference, so that pair compares equal.
    EXPECT_EQ(CapButtonResolver::compareNumberName(a, b), 1);
    EXPECT_EQ(CapButtonResolver::compareNumberName(b, a), -1);
    EXPECT_EQ(CapButtonResolver::compareNumberName(b, c), 0);
}

TEST(InterfaceIndicator, ShowsTheMarkerOfTheElementsKind) {
    Harness h;
    h.scenes().registerScene("S", [](Scene&) {});
    h.loadScene("S");
    auto& o = SceneObject::create("Indicator");
    auto& indicator = o.addComponent<InterfaceIndicator>();
    auto& lessonMarker = SceneObject::create("L", &o);
    auto& gameMarker = SceneObject::create("G", &o);
    // The slot decides the meaning: 0 is the lesson marker, 1 the game marker.
    indicator.indicators = {&lessonMarker, &gameMarker};
    auto& game = SceneObject::create("G1").addComponent<Element>(CapElementType::GAME, 1);
    auto& lessonElement = SceneObject::create("L1").addComponent<Element>(CapElementType::LESSON, 1);
    indicator.UpdateIndicator(game);
    EXPECT_FALSE(lessonMarker.activeSelf());
    EXPECT_TRUE(gameMarker.activeSelf());
    indicator.UpdateIndicator(lessonElement);
    EXPECT_TRUE(lessonMarker.activeSelf());
    EXPECT_FALSE(gameMarker.activeSelf());
    // A marker that is gone is left out.
    destroyImmediate(gameMarker);
    // Slot 1 now refers to a destroyed object. The update must skip it and still hide the lesson
    // marker.
    indicator.UpdateIndicator(game);
    EXPECT_FALSE(lessonMarker.activeSelf());
}

} // namespace
