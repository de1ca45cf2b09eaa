#include "interface/ActionList.h"
#include "interface/CapitolList.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

using namespace KivUtils::Interface;
using namespace KivUtils::Interface::InterfacePlayList;
using KivUtils::Interface::CapitolInterface::CapElementType;

TEST(InterfaceAction, NamesParseToElements) {
    struct Case {
        ActionType type;
        ActionSubType sub;
        const char* target;
        bool hasElement;
        CapElementType kind;
        int id;
    };
    for (auto c : {Case{ActionType::MOVIE, ActionSubType::PART, "c1p3", true, CapElementType::LESSON, 3},
                   Case{ActionType::GAME, ActionSubType::NONE, "cap1game3", true, CapElementType::GAME, 3},
                   Case{ActionType::MOVIE, ActionSubType::NONE, "c1p12", true, CapElementType::GAME, 12},
                   Case{ActionType::MOVIE, ActionSubType::GAME_INTRO, "intro", true, CapElementType::GAME, -1},
                   Case{ActionType::JUMPER, ActionSubType::NONE, "part-3", true, CapElementType::GAME, -3},
                   Case{ActionType::NONE, ActionSubType::NONE, "c1p1", false, CapElementType::GAME, 0},
                   Case{ActionType::MOVIE, ActionSubType::NON_VISUAL, "c1p1", false, CapElementType::GAME, 0}}) {
        SCOPED_TRACE(c.target);
        InterfaceAction a(c.type, c.target, c.sub);
        auto e = a.parseName();
        ASSERT_EQ(e != nullptr, c.hasElement);
        if (!e) continue;
        EXPECT_EQ(e->getElementType(), c.kind);
        EXPECT_EQ(e->getElementID(), c.id);
    }
    EXPECT_EQ(InterfaceAction(ActionType::MOVIE, "c1l1", ActionSubType::PART).ToString(), "c1l1 - MOVIE - PART");
}

TEST(CapitolList, CloneMakesNewActionsWithTheSameValues) {
    CapitolList list(2);
    list[0] = InterfaceAction(ActionType::MOVIE, "c1p1", ActionSubType::PART);
    list[1] = InterfaceAction(ActionType::GAME, "cap1game1", ActionSubType::GAME_DIFICULTY);
    auto copy = list.Clone();
    ASSERT_EQ(copy.Length(), 2);
    EXPECT_EQ(copy[1].target, "cap1game1");
    EXPECT_EQ(copy[1].subType, ActionSubType::GAME_DIFICULTY);
    copy[0].target = "changed";
    EXPECT_EQ(list[0].target, "c1p1");
}

TEST(ActionList, ChaptersAreKeptInOrderOverTheGivenLists) {
    platform::Harness h;
    auto first = std::make_shared<std::vector<InterfaceAction>>(
        std::vector<InterfaceAction>{{ActionType::MOVIE, "c1p1", ActionSubType::PART}, {ActionType::NONE, "", ActionSubType::NONE}});
    EXPECT_EQ(ActionList::AddCapitol(first), 0);
    EXPECT_EQ(ActionList::AddCapitol(std::make_shared<std::vector<InterfaceAction>>()), 1);
    EXPECT_EQ(ActionList::chapters()[0]->actions, first); // the list itself, not a copy
    EXPECT_EQ(ActionList::currentChapterIndex(), -1);
    EXPECT_EQ(ActionList::currentChapter(), nullptr);
    ActionList::currentChapterIndex(0);
    auto* chapter = ActionList::currentChapter();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->CurrentAction()->target, "c1p1");
    EXPECT_TRUE(chapter->NextAction());
    EXPECT_FALSE(chapter->NextAction());
    EXPECT_EQ(chapter->currentIndex, 1);
    chapter->currentIndex = 5;
    EXPECT_EQ(chapter->CurrentAction()->type, ActionType::NONE); // the last one
    EXPECT_EQ(chapter->getActionAt(2), nullptr);
    chapter->Reset();
    EXPECT_EQ(chapter->currentIndex, 0);
}
