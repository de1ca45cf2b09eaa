// The magazine viewer: page numbers taken down to even and kept inside the magazine, turning
// spreads and chapters, the cache window of spread pictures, the preview and the detail view
// of the pointer areas, and the table of contents blocking the preview.

#include "RevistaFixture.h"

#include <stdexcept>

using namespace revista_test;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventType;

TEST_F(RevistaTest, TypedPagesAreTakenDownToEvenAndKeptInside) {
    // The last of the 16 spreads is 30-31, and its even page, 30, is the largest number the viewer
    // goes to.
    build(0, 32);
    EXPECT_EQ(viewer->minPageNumber, 0);
    EXPECT_EQ(viewer->maxPageNumber, 30);
    struct Case {
        const char* typed;
        int index;
        const char* field;
    };
    // 7 goes down to 6, index 3; 99 is held at 30, index 15; -3 is held at 0. Text that is no
    // number gives page 0. So does 99999999999, which doesn't fit a 32-bit int: it is not held at
    // 30 as 99 is. Coming after 12, it also shows that such input leaves the current page.
    for (const Case& c : {Case{"7", 3, "6"}, Case{"99", 15, "30"}, Case{"-3", 0, "0"}, Case{"text", 0, "0"},
                          Case{"", 0, "0"}, Case{"12", 6, "12"}, Case{"99999999999", 0, "0"}}) {
        viewer->InputFieldEndEdit(c.typed);
        EXPECT_EQ(current(), c.index) << c.typed;
        EXPECT_EQ(field(), c.field) << c.typed;
    }
}

TEST_F(RevistaTest, NextOnTheLastAndPreviousOnTheFirstReloadThem) {
    build(0, 32);
    viewer->LoadPage(30);
    // Loading page 30 has logged already; with the log emptied, the message below can only come
    // from GoNext.
    h().clearLogs();
    viewer->GoNext();
    EXPECT_EQ(current(), 15);
    // At the end the spread is loaded again instead of the call being ignored.
    EXPECT_TRUE(h().hasLog("Loading:30"));
    viewer->LoadPage(0);
    viewer->GoPrev();
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(field(), "0");
    viewer->GoNext();
    EXPECT_EQ(field(), "2");
}

TEST_F(RevistaTest, ChapterButtonsGoToTheNearestChapterStart) {
    build(0, 32, [](VirtualRevista& v) { v.chapterPageNumbers = {2, 10, 20}; });
    viewer->LoadPage(12);
    // From 12, the nearest later start is 20 and the nearest earlier one 10. From 20 no later
    // start exists, and the page stays.
    viewer->GoChapter(1);
    EXPECT_EQ(field(), "20");
    viewer->LoadPage(12);
    viewer->GoChapter(-1);
    EXPECT_EQ(field(), "10");
    viewer->LoadPage(20);
    viewer->GoChapter(1);
    EXPECT_EQ(field(), "20");
    EXPECT_THROW(
        {
            try {
                viewer->GoChapter(0);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Valid values for direction are -1 and 1!");
                // Thrown again after its text is checked, so that EXPECT_THROW can check the type.
                throw;
            }
        },
        std::invalid_argument);
}

TEST_F(RevistaTest, WithoutChaptersTheChapterButtonsAreHidden) {
    SceneObject* next = nullptr;
    // chapterPageNumbers stays empty here. The buttons are handed over before the viewer starts,
    // so it can hide them as it starts.
    build(0, 8, [&](VirtualRevista& v) {
        next = &SceneObject::create("NextChapter");
        v.nextChapterBtns = {next};
        v.prevChapterBtns = {&SceneObject::create("PrevChapter")};
    });
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(RevistaTest, TheTableOfContentsOpensTheExactPage) {
    build(0, 32);
    viewer->LoadContentPage(7);
    EXPECT_EQ(current(), 3);
    // The field shows the exact page asked for, although the spread is that of page 6.
    EXPECT_EQ(field(), "7");
    // This call is more than a read: it also puts the even page into the field, which changes from
    // 7 to 6. The check of "7" therefore has to come first.
    EXPECT_EQ(viewer->CurrentPageNumber(), 6);
    EXPECT_EQ(field(), "6");
}

TEST_F(RevistaTest, TheCacheWindowHoldsTheNeighbours) {
    pictures(0, 32, false);
    build(0, 32);
    // The window is the current index and two on either side, cut off at the ends: index 0 holds 0
    // to 2, index 1 holds 0 to 3, index 5 holds 3 to 7 and index 6 holds 4 to 8.
    EXPECT_EQ(cached(), (std::vector<int>{0, 1, 2}));
    viewer->LoadPage(2);
    EXPECT_EQ(cached(), (std::vector<int>{0, 1, 2, 3}));
    viewer->LoadPage(10);
    EXPECT_EQ(cached(), (std::vector<int>{3, 4, 5, 6, 7}));
    viewer->LoadPage(12);
    EXPECT_EQ(cached(), (std::vector<int>{4, 5, 6, 7, 8}));
    // Spread 6-7 is index 3, which fell out when the window moved from 3-7 to 4-8; 16-17 is index
    // 8, which came in.
    EXPECT_FALSE(Texture::isCached("spreads/6-7")); // released in the same call
    EXPECT_TRUE(Texture::isCached("spreads/16-17"));
    // The flag has to agree with the window for every definition, inside it and outside.
    for (std::size_t i = 0; i < viewer->pages.size(); ++i)
        EXPECT_EQ(viewer->pages[i].isActiveInCache, i >= 4 && i <= 8);
    EXPECT_EQ(viewer->doublePageRenderer->sprite(), viewer->pages[6].page);
}

TEST_F(RevistaTest, DetailPicturesAreHeldForTheCurrentSpreadOnly) {
    pictures(0, 8);
    build(0, 8);
    // Two pictures for each of the two pages.
    ASSERT_EQ(viewer->pages[0].detailSprites.size(), 4u);
    for (const auto& s : viewer->pages[0].detailSprites)
        EXPECT_TRUE(s);
    viewer->GoNext();
    EXPECT_TRUE(viewer->pages[0].detailSprites.empty());
    // Emptying the list is not enough: the texture has to leave the cache as well, or the pictures
    // of visited spreads would pile up in memory.
    EXPECT_FALSE(Texture::isCached("0_1"));
    EXPECT_EQ(viewer->pages[1].detailSprites.size(), 4u);
}

TEST_F(RevistaTest, MissingPicturesStayMissingWithoutAMessage) {
    writePicture(resources / "spreads" / "0-1.png");
    build(0, 4);
    EXPECT_TRUE(viewer->pages[0].page);
    EXPECT_EQ(h().countLogs(LogKind::Warning), 0);
    viewer->GoNext();
    EXPECT_FALSE(viewer->pages[1].page);
    // The renderer is cleared, so the previous spread doesn't stay on screen under the new page
    // number.
    EXPECT_EQ(viewer->doublePageRenderer->sprite(), nullptr);
    clickArea(0); // no detail picture: no detail view
    EXPECT_FALSE(viewer->detailViewShown());
    EXPECT_EQ(h().countLogs(LogKind::Warning), 0);
}

TEST_F(RevistaTest, AnAreaPreviewsAndOpensItsDetailOnce) {
    pictures(0, 4);
    build(0, 4);
    // One frame over a pointer area is enough for its preview, unlike the clickable areas, which
    // wait for the second.
    hover(2);
    EXPECT_TRUE(viewer->previewFrame->activeSelf());
    EXPECT_EQ(viewer->previewImage->sprite(), viewer->pages[0].detailSprites[2]);
    hover(1);
    EXPECT_EQ(viewer->previewImage->sprite(), viewer->pages[0].detailSprites[1]);
    bool opened = false;
    int raised = 0;
    viewer->DetailedViewEnabled.subscribe([&](bool on) { opened = on, ++raised; });
    clickArea(1);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(viewer->detailViewShown());
    EXPECT_EQ(viewer->detailView->sprite(), viewer->pages[0].detailSprites[1]);
    // An open detail blocks turning pages and the mouse move events together; closing it has to
    // restore both.
    EXPECT_FALSE(viewer->canNavigate);
    EXPECT_FALSE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    viewer->GoNext(); // no turning while a detail is shown
    EXPECT_EQ(current(), 0);
    clickArea(3); // the second click is ignored
    EXPECT_EQ(viewer->detailView->sprite(), viewer->pages[0].detailSprites[1]);
    // Checked before closing, because closing raises the event again, with false.
    EXPECT_EQ(raised, 1);
    // Calls the handler directly; it works without a sender.
    viewer->DoCloseDetails(nullptr, MouseEventType::CLICK);
    EXPECT_FALSE(viewer->detailViewShown());
    EXPECT_FALSE(opened);
    EXPECT_TRUE(viewer->canNavigate);
    EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents);
}

TEST_F(RevistaTest, TheOpenTableOfContentsBlocksThePreviewTillHalfASecondAfter) {
    pictures(0, 4);
    SceneObject* contents = nullptr;
    SceneObject* opener = nullptr;
    Button* close = nullptr;
    build(0, 4, [&](VirtualRevista& v) {
        v.hasContent = true;
        contents = &SceneObject::create("Contents");
        contents->setActive(false);
        v.content = contents;
        opener = &SceneObject::create("Open");
        v.contentOpenButton = opener;
        auto& canvas = ui::createCanvas("ContentsCanvas");
        close = &ui::createButton(canvas.sceneObject(), "X");
        v.contentCloseButton = close;
    });
    std::vector<bool> shown;
    viewer->ContentHandler.subscribe([&](bool s) { shown.push_back(s); });
    viewer->OpenContent(opener, MouseEventType::CLICK);
    EXPECT_TRUE(contents->activeSelf());
    // Each hover goes to a different area, so the pointer enters anew and only the block can keep
    // the preview away.
    hover(0);
    EXPECT_FALSE(viewer->previewFrame->activeSelf());
    // The table is hidden at once, but the preview stays blocked for a further half second.
    close->onClick.raise();
    EXPECT_FALSE(contents->activeSelf());
    hover(1);
    EXPECT_FALSE(viewer->previewFrame->activeSelf());
    h().advanceSeconds(0.5);
    hover(2);
    EXPECT_TRUE(viewer->previewFrame->activeSelf());
    // One event for opening and one for closing; the end of the delay raises none.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST_F(RevistaTest, ACloseThatWasWaitingDoesNotUnblockAReopenedTable) {
    SceneObject* contents = nullptr;
    build(0, 4, [&](VirtualRevista& v) {
        v.hasContent = true;
        contents = &SceneObject::create("Contents");
        v.content = contents;
    });
    viewer->OpenContent(nullptr, MouseEventType::CLICK);
    // Closes with a half-second wait and is overtaken by a reopening after 0.2 seconds. The second
    // that follows is longer than the 0.3 still to wait, so a close that was still in force would
    // have unblocked the preview over an open table.
    viewer->startRoutine(viewer->CloseContent(0.5f));
    h().advanceSeconds(0.2);
    viewer->OpenContent(nullptr, MouseEventType::CLICK);
    h().advanceSeconds(1);
    EXPECT_TRUE(viewer->blockPreview);
}

TEST_F(RevistaTest, InitializedCallsLateHandlersAtOnce) {
    build(0, 4);
    EXPECT_TRUE(viewer->isInitialized);
    int calls = 0;
    // The viewer has started by now, so a handler that was merely stored would miss the moment. It
    // is called before Initialized returns, and only once.
    viewer->Initialized(nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}
