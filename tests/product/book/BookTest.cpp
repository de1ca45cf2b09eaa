// The school book on a stand-in main interface: the closed books' hover and press, the open
// book of each edition remembered in the preferences (across a restart too), the chapter
// buttons' subject marks and the identifiers they hand to the test scene, and the table of
// contents with its direct buttons and the child's progress.

#include "BookFixture.h"
#include "ReferencePicture.h"
#include "book/ClickableCapButtonNew.h"
#include "book/ClickableSubgroupButton.h"
#include "book/ContentClickableSetButton.h"
#include "book/TestProgressLabel.h"
#include "core/Time.h"
#include "events/MouseEventProccessor.h"
#include "events/MouseEventSystem.h"
#include "gfx/SpriteMask.h"
#include "interface/LoadingScreen.h"
#include "interface/navigation/Navigator.h"
#include "interface/ui/CuprinsCanvas.h"
#include "io/Preferences.h"
#include "prefabs/LoadingScreenPrefab.h"
#include "tests/InterfaceDataHelper.h"
#include "tests/TestProgress.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/TextMesh.h"

#include <cmath>

using namespace book_test;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Interface::LoadingScreen;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::UI::CuprinsCanvas;
using KivUtils::Interface::UI::MessageBox;

namespace {

// Tolerance for scales near 1 and for angles in degrees once an animation has come to rest. The
// press test takes a wider 0.003 for its lowest size, because it samples the book only once per
// frame and may miss the exact bottom of the dip.
constexpr float EPS = 1e-3f;

// The default of -1 tells a preference that was never written from a stored 0, which is what
// closing a book writes. The other stored values are 1 for the older edition and 2 for the newer.
int openBookStored() {
    return Preferences::instance().getInt(BookInterface::OPEN_BOOK_KEY, -1);
}

} // namespace

// ---- The closed book ------------------------------------------------------------------------

TEST_F(BookTest, HoverGrowsAndTiltsTheClosedBookOnTheHarnessClockAndLeavingUndoesIt) {
    home();
    Book& book = component<Book>(closedBook(false));
    SceneObject& cover = book.sceneObject();
    EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    // The hover runs on unscaled time: a paused game still animates the book.
    Time::timeScale(0);
    h->pointerMove(centreOf(closedBook(false)));
    h->step();
    EXPECT_TRUE(book.isHovered);
    // Part way through, only some growth is asked for, not an exact size. The end values are
    // checked once 0.25 s have passed since the hover began.
    h->advanceSeconds(0.1);
    const float halfway = cover.transform().localScale().x;
    EXPECT_GT(halfway, 1.0f);
    h->advanceSeconds(0.15);
    EXPECT_NEAR(cover.transform().localScale().x, 1.08f, EPS);
    EXPECT_NEAR(cover.transform().localScale().y, 1.08f, EPS);
    EXPECT_NEAR(cover.transform().localEulerAngles().z, -3.0f, EPS);
    // The other book stays as it was.
    EXPECT_NEAR(object(closedBook(true)).transform().localScale().x, 1.0f, EPS);

    // A corner of the screen, far from the shelf: the books stand around x = 7.2 units, near pixel
    // 640 + 7.2 * 72 = 1158 across.
    h->pointerMove({5, 5});
    h->step();
    EXPECT_FALSE(book.isHovered);
    h->advanceSeconds(0.25);
    EXPECT_NEAR(cover.transform().localScale().x, 1.0f, EPS);
    EXPECT_NEAR(cover.transform().localEulerAngles().z, 0.0f, EPS);
    // The time scale is set through a static call, not through the harness object, so the test
    // puts it back itself.
    Time::timeScale(1);
}

TEST_F(BookTest, APressDipsTheBookThenOpensItsEditionAndIgnoresHoverMeanwhile) {
    home();
    Book& book = component<Book>(closedBook(true));
    SceneObject& cover = book.sceneObject();
    const Vec2 at = centreOf(closedBook(true));
    // The press is played by hand, one frame per pointer event, so that the loop below starts
    // counting right after the frame in which the click is recognised.
    h->pointerMove(at);
    h->step();
    h->pointerDown(at);
    h->step();
    h->pointerUp(at);
    h->step(); // the click: the press begins
    ASSERT_TRUE(book.isClicking);
    // Down to 0.94 of its size in 0.08 s, then up to 1.08 in 0.16 s; leaving meanwhile changes
    // nothing but the flag.
    h->pointerMove({5, 5});
    // Both start values lie outside the sizes the book can take, so the first sample replaces
    // them: 2 is above the largest size and 0 below the smallest.
    float lowest = 2, highestAfter = 0;
    int frames = 0;
    h->clearLogs();
    // The limit of 30 frames ends the loop if the press never finishes. The check of isClicking
    // after the loop then fails instead of the test hanging.
    while (book.isClicking && frames < 30) {
        h->step();
        ++frames;
        const float x = cover.transform().localScale().x;
        if (x < lowest) lowest = x;
        // The first six frames are left out so that the size the book had on its way into the dip
        // is not taken for the growth that follows it.
        if (book.isClicking && frames > 6) highestAfter = std::max(highestAfter, x);
        // One frame after leaving, the flag is already cleared but the page is still hidden: the
        // edition opens at the end of the press, not at the click.
        if (frames == 1) {
            EXPECT_FALSE(book.isHovered);
            EXPECT_FALSE(object(page(true)).activeSelf());
        }
    }
    EXPECT_NEAR(lowest, 0.94f, 0.003f);
    EXPECT_GT(highestAfter, 1.06f);
    // The loop also counts the step in which the press is found to be over, hence one frame more
    // than the animation's own length.
    EXPECT_NEAR(frames * Harness::FrameSeconds, 0.24 + Harness::FrameSeconds, 0.02); // the press lasts 0.24 s
    EXPECT_FALSE(book.isClicking);
    // The newer edition is stored as 2. The page of the other edition and the shelf are checked as
    // well, because opening one book has to hide both.
    EXPECT_EQ(openBookStored(), 2);
    EXPECT_TRUE(object(page(true)).activeInHierarchy());
    EXPECT_FALSE(object(page(false)).activeSelf());
    EXPECT_FALSE(object("BookSpot/Book/Shelf").activeSelf());
    EXPECT_TRUE(h->hasLog("BookInterface synchronized. Saved index: 2, active index: 2"));
    // The hidden closed book went back to its own size and angle.
    EXPECT_NEAR(cover.transform().localScale().x, 1.0f, EPS);
    EXPECT_NEAR(cover.transform().localEulerAngles().z, 0.0f, EPS);
}

TEST_F(BookTest, ABookNotReadyYetSaysSoAndGivesThePointerBackWithItsButton) {
    // The fixture's scene builder reads setup while the scene loads, so these fields have to be
    // filled in before home(). With isDevelopment set, the press ends in a message box instead of
    // an open book.
    setup.withMessageBox = true;
    setup.options.isDevelopment = true;
    home();
    Book& book = component<Book>(closedBook(false));
    h->click(centreOf(closedBook(false)));
    // The press animation takes 0.24 s and the box appears only after it, so the test waits a
    // little longer than that.
    h->advanceSeconds(0.3);
    MessageBox& box = *book.messageBox;
    EXPECT_TRUE(box.sceneObject().activeSelf());
    EXPECT_EQ(box.currentType, MessageBox::MessageBoxType::OK);
    EXPECT_EQ(box.textField->text(), "Aplica\u021bia este \u00een curs de finalizare.");
    EXPECT_EQ(box.currentTime, 15);
    // With the box up, the pointer events of the scene's objects are held back. The OK button lies
    // on the UI and still receives its click below.
    EXPECT_FALSE(MouseEventProccessor::Instance().captureEvents());
    EXPECT_EQ(openBookStored(), -1); // nothing opened
    EXPECT_TRUE(object("BookSpot/Book/Shelf").activeSelf());
    // Still hovered after the press: the hover is played again.
    EXPECT_NEAR(book.sceneObject().transform().localScale().x, 1.08f, EPS);

    // screenRect() gives screen pixels, so the same rectangle serves for the size check and for
    // the place to click.
    Rect ok = box.okButton->sceneObject().getComponent<RectTransform>()->screenRect();
    EXPECT_GE(ok.width, 64);
    h->click({ok.x + ok.width / 2, ok.y + ok.height / 2});
    h->step();
    EXPECT_FALSE(box.sceneObject().activeSelf());
    EXPECT_TRUE(MouseEventProccessor::Instance().captureEvents());
    EXPECT_EQ(testSceneLoads, 0);
}

// ---- The open book, remembered ----------------------------------------------------------------

TEST_F(BookTest, WithNoBookMatchingTheStoredIndexEveryPageHidesAndTheClosedBooksShow) {
    // The editions use 1 and 2, so 5 matches neither. The log line keeps the two values apart: the
    // stored 5, and 0 for no open book.
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 5);
    home();
    EXPECT_FALSE(object(page(false)).activeSelf());
    EXPECT_FALSE(object(page(true)).activeSelf());
    EXPECT_TRUE(object("BookSpot/Book/Shelf").activeSelf());
    EXPECT_TRUE(h->hasLog("BookInterface synchronized. Saved index: 5, active index: 0"));
}

TEST_F(BookTest, TheCloseButtonClosesTheBookForGood) {
    // Written before home(), because the book looks up the stored index when its scene starts.
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    ASSERT_TRUE(object(page(false)).activeInHierarchy());
    EXPECT_FALSE(object("BookSpot/Book/Shelf").activeSelf());
    // Closing has no press animation to wait for: its effects are checked as soon as click()
    // returns, while opening a book needs a further 0.3 s.
    h->click(centreOf(page(false) + "/Close"));
    EXPECT_EQ(openBookStored(), 0);
    EXPECT_FALSE(object(page(false)).activeSelf());
    EXPECT_TRUE(object("BookSpot/Book/Shelf").activeSelf());
    EXPECT_TRUE(h->hasLog("BookInterface synchronized. Saved index: 0, active index: 0"));
}

TEST_F(BookTest, TheOpenBookComesBackAfterATestAndAfterARestart) {
    // The process id in the folder's name keeps test runs going on at the same time apart. A
    // folder left over under the same name is removed first, so the test starts with no stored
    // book.
    const auto dataDir = std::filesystem::temp_directory_path() / ("kiv-book-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    // The old harness has to go before start() makes the next one. Assigning the new pointer alone
    // would build the second harness while the first still exists.
    h.reset();
    start({.dataDir = dataDir});
    home();
    openBook(true);
    ASSERT_EQ(openBookStored(), 2);
    // To a test and back: the same book is open.
    h->loadScene(BookInterface::TEST_SCENE);
    home();
    EXPECT_TRUE(object(page(true)).activeInHierarchy());
    EXPECT_FALSE(object("BookSpot/Book/Shelf").activeSelf());

    // A new process on the same data folder (no orderly quit in between).
    h.reset();
    start({.dataDir = dataDir});
    home();
    EXPECT_TRUE(object(page(true)).activeInHierarchy());
    EXPECT_FALSE(object(page(false)).activeSelf());
    EXPECT_FALSE(object("BookSpot/Book/Shelf").activeSelf());
    EXPECT_TRUE(h->hasLog("BookInterface synchronized. Saved index: 2, active index: 2"));
    // The harness is released before its data folder is deleted, so that it no longer works in a
    // folder that is gone.
    h.reset();
    std::filesystem::remove_all(dataDir);
}

// ---- Chapter buttons and their marks -------------------------------------------------------

TEST_F(BookTest, AClickUnfoldsTheMarksAndLeavingChapterAndMarksFoldsThem) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    auto& button = component<ClickableCapButton>(chapter(false, 2));
    // An assertion that stops the test, because the next line dereferences the container. The same
    // holds for the mask and sprites below.
    ASSERT_TRUE(button.disciplineContainer);
    EXPECT_EQ(button.disciplineContainer->name(), "Subjects");
    ASSERT_TRUE(button.mask && button.capCollider && button.roSprite && button.scrisSprite &&
                button.mateSprite);
    EXPECT_EQ(button.subgroupButtons.size(), 3u);
    EXPECT_FALSE(button.mask->enabled());
    EXPECT_FALSE(button.isShown);

    h->click(centreOf(chapter(false, 2)));
    EXPECT_TRUE(button.isShown);
    EXPECT_TRUE(button.disciplineContainer->activeSelf());
    EXPECT_TRUE(button.mask->enabled());
    // While the marks are unfolded, the chapter's own mouse receiver is switched off. Folding them
    // switches it on again, which is checked at the end of the test.
    EXPECT_FALSE(button.mouseEventSystem->canProces());
    // Along the marks it stays unfolded; every mark shows inside the mask.
    for (const char* m : {"ro", "scris", "mate"}) {
        h->pointerMove(centreOf(mark(false, 2, m)));
        h->step();
        EXPECT_TRUE(button.isShown) << m;
        // Both rectangles lie along the axes, so when the lowest and the highest corner of the
        // mark are inside the mask, the whole mark is.
        Bounds shown = component<SpriteRenderer>(mark(false, 2, m)).bounds();
        Bounds masked = button.mask->bounds();
        EXPECT_TRUE(masked.contains2D(shown.min().xy()) && masked.contains2D(shown.max().xy())) << m;
    }
    // The hint lies outside both the chapter button and its marks. Going from the chapter to a
    // mark must not fold anything, but going here must.
    h->pointerMove(centreOf(page(false) + "/Hint"));
    h->step();
    EXPECT_FALSE(button.isShown);
    EXPECT_FALSE(button.disciplineContainer->activeSelf());
    EXPECT_FALSE(button.mask->enabled());
    EXPECT_TRUE(button.mouseEventSystem->canProces());
    EXPECT_EQ(testSceneLoads, 0);
}

// One chapter name and mark with the identifiers expected from them. The test's ID joins the
// chapter's text and the mark's number, which is 1 for Romanian, 2 for maths and 3 for writing:
// Set_7 with scris gives Cap7Test3.
struct MarkCase {
    const char* buttonName; // the chapter button renamed to this
    const char* mark;
    TestType type;
    // Keeps the chapter's text as written, so Set_03 gives Cap03Test1.
    const char* testID;
    // The chapter as a number, without leading zeros: 3 for Set_03.
    int setIndex;
};

// BookTest already derives from testing::Test, so only the parameter interface is added here.
// TestWithParam would bring in a second Test base.
class BookMarkTest : public BookTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(BookMarkTest, ReleasingOverAMarkHandsThatTestToTheTestScene) {
    const MarkCase c = GetParam();
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    // Renamed after the scene has started, so this also shows that the name is read when a mark is
    // chosen. From here on chapter(false, 3) no longer finds the button, and paths have to use the
    // new name.
    object(chapter(false, 3)).name(c.buttonName);
    const std::string button = page(false) + "/" + c.buttonName;
    h->click(centreOf(button));
    const Vec2 at = centreOf(button + "/Subjects/" + c.mark);
    h->pointerMove(at);
    h->step();
    // Drops what loading and unfolding logged, so that the lines looked for below come from the
    // release over the mark.
    h->clearLogs();
    h->click(at);
    h->step();
    // These values are read after the test scene has replaced the book's scene: they are kept
    // apart from the scene's objects, which is how the choice reaches the next scene.
    EXPECT_EQ(InterfaceDataHelper::type(), c.type);
    EXPECT_EQ(InterfaceDataHelper::testID(), c.testID);
    EXPECT_EQ(InterfaceDataHelper::setIndex(), c.setIndex);
    EXPECT_FALSE(InterfaceDataHelper::isNewBook());
    EXPECT_TRUE(h->hasLog(std::string("ClickableCapButton: ") + c.buttonName +
                          " clicked. TestType: " + testTypeName(c.type) + ", FullID: " + c.testID));
    EXPECT_TRUE(h->hasLog(std::string("LOADING: ") + c.testID + " " + testTypeName(c.type)));
    EXPECT_EQ(testSceneLoads, 1);
    EXPECT_EQ(h->scenes().activeSceneName(), BookInterface::TEST_SCENE);
}

// The first three rows cover each mark once. Set_03 checks that the leading zero stays in the ID
// but not in the index, and Set_12_b that whatever follows the second underscore is dropped from
// both.
INSTANTIATE_TEST_SUITE_P(Marks, BookMarkTest,
                         ::testing::Values(MarkCase{"Set_7", "scris", TestType::SCRIS, "Cap7Test3", 7},
                                           MarkCase{"Set_7", "mate", TestType::MATE, "Cap7Test2", 7},
                                           MarkCase{"Set_7", "ro", TestType::ROMANA, "Cap7Test1", 7},
                                           MarkCase{"Set_03", "ro", TestType::ROMANA, "Cap03Test1", 3},
                                           MarkCase{"Set_12_b", "scris", TestType::SCRIS, "Cap12Test3", 12}));

TEST_F(BookTest, APointerOverBothTheRomanianAndTheMathsMarkChoosesRomanian) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    auto& button = component<ClickableCapButton>(chapter(false, 4));
    std::vector<TestType> chosen;
    // This handler is added beside the book's own and notes each choice in order, so that a second
    // choice for the same point would show as a second entry.
    button.OnClick.subscribe(
        [&](std::string, TestType t, std::string, std::int32_t, bool) { chosen.push_back(t); });
    // Unfolds the marks first, since they are inactive while the chapter is folded.
    h->click(centreOf(chapter(false, 4)));
    // The maths mark laid over the Romanian one.
    object(mark(false, 4, "mate")).transform().position(object(mark(false, 4, "ro")).transform().position());
    // A point in world units, not in screen pixels: the two methods below are given sprite
    // coordinates directly, without the camera.
    const Vec2 p = component<SpriteRenderer>(mark(false, 4, "ro")).bounds().center.xy();
    // This call only answers which mark is hit. TrySelectTestType makes the choice and raises
    // OnClick, so the list gets its one entry from there.
    EXPECT_EQ(button.TryGetClickedTestType(p), TestType::ROMANA);
    button.TrySelectTestType(p);
    EXPECT_EQ(chosen, std::vector{TestType::ROMANA});
}

TEST_F(BookTest, AMarkWithoutItsSubgroupButtonLogsTheErrorAndLoadsNothing) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    // The mark's sprite stays, so the pointer still hits it. What fails is the later step, finding
    // the subgroup button for the type that was hit.
    object(mark(false, 1, "scris")).removeComponent<ClickableSubgroupButton>();
    h->clearLogs();
    chooseMark(false, 1, "scris");
    h->step();
    EXPECT_TRUE(h->hasLog(LogKind::Error, "No subgroup button is configured for SCRIS on Set_1."));
    EXPECT_FALSE(h->hasLog("LOADING:"));
    EXPECT_EQ(testSceneLoads, 0);
    // The other marks still work.
    chooseMark(false, 1, "mate");
    h->step();
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap1Test2");
    EXPECT_EQ(testSceneLoads, 1);
}

TEST_F(BookTest, APointerUpIsHandledOncePerFrame) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    auto& button = component<ClickableCapButton>(chapter(false, 5));
    // The book stays: its choice goes to this test alone, not to the test scene.
    button.OnClick.unsubscribe(&component<BookInterface>("BookSpot/Book/Edition2025"),
                               &BookInterface::OnCapButtonClick);
    int raised = 0;
    button.OnClick.subscribe([&](std::string, TestType, std::string, std::int32_t, bool) { ++raised; });
    h->click(centreOf(chapter(false, 5)));
    const Vec2 at = centreOf(mark(false, 5, "ro"));
    h->pointerMove(at);
    h->step();
    h->pointerDown(at);
    h->step();
    h->pointerUp(at);
    h->step(); // the frame step handles the release
    EXPECT_EQ(raised, 1);
    // The button remembers the frame in which it last handled a release. No step may come between
    // here and the direct call below: a new frame would make that call a fresh click.
    EXPECT_EQ(button.lastHandledClickFrame, static_cast<std::int32_t>(Time::frameCount()));
    // A second attempt by the chapter's own click in the same frame is not handled again.
    button.OnCapButtonClick(&button.sceneObject(), KivUtils::Events::MouseEventType::CLICK);
    EXPECT_EQ(raised, 1);
}

TEST_F(BookTest, TheNewerEditionsMarksReportTheirOwnClicksOncePerRelease) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 2);
    home();
    // The fixture finds the button by its base type, and the cast shows that the newer edition
    // uses the derived one. A null result stops the test before the pointer is used.
    auto* button = dynamic_cast<ClickableCapButtonNew*>(&component<ClickableCapButton>(chapter(true, 6)));
    ASSERT_NE(button, nullptr);
    // In this edition each mark has a mouse receiver of its own, so one release can arrive by two
    // ways. The rest of the test makes sure that it still counts once.
    EXPECT_TRUE(button->overrideMouseEvents);
    ASSERT_NE(object(mark(true, 6, "mate")).getComponent<MouseEventSystem>(), nullptr);
    int raised = 0;
    button->OnClick.subscribe(
        [&](std::string name, TestType t, std::string id, std::int32_t set, bool isNew) {
            ++raised;
            EXPECT_EQ(name, "Set_6");
            EXPECT_EQ(t, TestType::MATE);
            EXPECT_EQ(id, "Cap6Test2");
            EXPECT_EQ(set, 6);
            EXPECT_TRUE(isNew);
        });
    // The release reaches both the chapter's frame step and the mark's own receiver.
    chooseMark(true, 6, "mate");
    h->step();
    EXPECT_EQ(raised, 1);
    // Counted, not just looked for, because a choice handled twice would still leave the line in
    // the log.
    EXPECT_EQ(linesWith("LOADING: Cap6Test2 MATE"), 1);
    EXPECT_FALSE(h->hasLog(LogKind::Warning, "Could not load level"));
    EXPECT_TRUE(InterfaceDataHelper::isNewBook());
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap6Test2");
    EXPECT_EQ(testSceneLoads, 1);
}

TEST_F(BookTest, ANewerEditionsMarkAloneChoosesItsTest) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 2);
    home();
    // Called on the mark itself, with no pointer and with its chapter still folded. object() also
    // finds inactive objects, so the mark need not be showing.
    object(mark(true, 3, "scris")).getComponent<ClickableSubgroupButton>()->InvokeClick();
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap3Test3");
    EXPECT_EQ(InterfaceDataHelper::type(), TestType::SCRIS);
    EXPECT_EQ(InterfaceDataHelper::setIndex(), 3);
    EXPECT_TRUE(InterfaceDataHelper::isNewBook());
    // The choice is already stored before this step. The step gives the scene change its turn, so
    // loads are counted after it.
    h->step();
    EXPECT_EQ(testSceneLoads, 1);
}

// The functions tried here are static and work on names alone, so the test needs neither a scene
// nor the fixture.
TEST(ClickableCapButtonNames, MarkNamesIgnoreLetterCaseAndChapterNamesGiveTheirNumberText) {
    struct {
        const char* name;
        // Empty for a name that stands for no mark. Names are compared whole: "math" begins with
        // the accepted "mat" and "romanian" with "ro", yet both are refused.
        std::optional<TestType> type;
    } marks[] = {{"ro", TestType::ROMANA},   {"RO", TestType::ROMANA},   {"Romana", TestType::ROMANA},
                 {"scris", TestType::SCRIS}, {"SCRIS", TestType::SCRIS}, {"mat", TestType::MATE},
                 {"Mate", TestType::MATE},   {"math", std::nullopt},     {"romanian", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& m : marks)
        EXPECT_EQ(ClickableCapButton::markType(m.name), m.type) << m.name;
    // Gives the text between "Set_" and the next underscore or the end, with zeros kept. Without
    // the underscore after "Set" there is no chapter part.
    EXPECT_EQ(ClickableCapButton::chapterPart("Set_7"), "7");
    EXPECT_EQ(ClickableCapButton::chapterPart("Set_03"), "03");
    EXPECT_EQ(ClickableCapButton::chapterPart("Set_12_b"), "12");
    EXPECT_EQ(ClickableCapButton::chapterPart("Set7"), std::nullopt);
    EXPECT_EQ(ClickableCapButton::chapterNumber("Set_03"), 3);
    EXPECT_EQ(ClickableCapButton::chapterNumber("Set_12_b"), 12);
    // In turn: no digits, a letter, a sign, a blank, too many digits and no underscore. 1234567890
    // would still fit a signed 32-bit integer, so the limit on length is tighter than the type's
    // own.
    for (const char* bad : {"Set_", "Set_x", "Set_-3", "Set_ 3", "Set_1234567890", "Set7"})
        EXPECT_EQ(ClickableCapButton::chapterNumber(bad), std::nullopt) << bad;
}

TEST_F(BookTest, AMarkNamedInCapitalsIsFoundAndOneNamedMathIsNot) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    // Runs while the scene is being built, just after the book is placed. Paths given to findChild
    // start below the book, so they leave out "BookSpot/Book/".
    setup.afterPlacing = [](SceneObject& book) {
        // Renamed before the chapter button starts and resolves its marks.
        book.findChild("Edition2025/Page/Set_2/Subjects/ro")->name("RO");
        book.findChild("Edition2025/Page/Set_2/Subjects/mate")->name("math");
    };
    home();
    auto& button = component<ClickableCapButton>(chapter(false, 2));
    ASSERT_TRUE(button.roSprite);
    EXPECT_EQ(button.roSprite->sceneObject().name(), "RO");
    // An unknown name leaves the maths sprite empty. The object is still on the page, so the
    // pointer can be released over it below, but the chapter has nothing there to match.
    EXPECT_FALSE(button.mateSprite);
    chooseMark(false, 2, "math");
    h->step();
    EXPECT_EQ(testSceneLoads, 0);
    // The mark's own spelling does not enter the ID: it only selects the type, and Romanian gives
    // test 1 of chapter 2.
    chooseMark(false, 2, "RO");
    h->step();
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap2Test1");
}

TEST_F(BookTest, AChapterButtonNotNamedSetNLogsAndLoadsNothing) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    // The marks were resolved before this, so the release still hits one. The choice fails only
    // when a number is wanted from the chapter's name.
    object(chapter(false, 1)).name("Set_unu");
    const std::string button = page(false) + "/Set_unu";
    h->click(centreOf(button));
    const Vec2 at = centreOf(button + "/Subjects/ro");
    h->pointerMove(at);
    h->step();
    h->click(at);
    h->step();
    EXPECT_TRUE(
        h->hasLog(LogKind::Error, "Chapter button Set_unu is not named Set_N with N the chapter's number."));
    EXPECT_EQ(testSceneLoads, 0);
}

TEST_F(BookTest, AChoiceWhileTheTestSceneLoadsChangesNothing) {
    // With a loading screen in place, the scene change is spread over many frames. That leaves a
    // time in which isLoading() is true and a second choice can be tried.
    Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(loadingScreenPrefab());
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    chooseMark(false, 1, "ro");
    ASSERT_TRUE(Navigator::getInstance().isLoading());
    ASSERT_EQ(InterfaceDataHelper::testID(), "Cap1Test1");
    // Straight from a chapter button (a dialog-free moment of the fade).
    component<BookInterface>("BookSpot/Book/Edition2025")
        .OnCapButtonClick("Set_2", TestType::MATE, "Cap2Test2", 2, true);
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap1Test1");
    EXPECT_FALSE(InterfaceDataHelper::isNewBook());
    EXPECT_FALSE(h->hasLog(LogKind::Warning, "Could not load level"));
    // Long enough for the loading screen to finish. The first choice still arrives at the test
    // scene.
    h->advanceSeconds(3);
    EXPECT_EQ(h->scenes().activeSceneName(), BookInterface::TEST_SCENE);
}

// ---- The table of contents ---------------------------------------------------------------

TEST_F(BookTest, TheContentsOpenOverTheBookSilenceItAndStartATestDirectly) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    auto& book = component<BookInterface>("BookSpot/Book/Edition2025");
    ASSERT_TRUE(book.contentVisual);
    EXPECT_EQ(book.capButtons.size(), 6u);
    h->click(centreOf(page(false) + "/Contents"));
    EXPECT_TRUE(book.contentVisual->sceneObject().activeSelf());
    // The book is silenced in two ways: pointer events are stopped as a whole, and the receiver of
    // each listed element is disabled. Closing the contents has to undo both.
    EXPECT_FALSE(MouseEventProccessor::Instance().captureEvents());
    for (const auto& element : book.uiElements) {
        ASSERT_TRUE(element);
        EXPECT_FALSE(element->getComponent<MouseEventSystem>()->enabled()) << element->name();
    }
    // Closing gives everything back.
    h->click(centreOf(contents(false) + "/Panel/Close"));
    // Closing is given time to end before the state is read.
    h->advanceSeconds(0.2);
    EXPECT_FALSE(book.contentVisual->sceneObject().activeSelf());
    EXPECT_TRUE(MouseEventProccessor::Instance().captureEvents());
    for (const auto& element : book.uiElements)
        EXPECT_TRUE(element->getComponent<MouseEventSystem>()->enabled());

    // Open again and start the writing test of set 4.
    h->click(centreOf(page(false) + "/Contents"));
    // Entries in the contents are called Romana, Scris and Mate, unlike the marks on the page,
    // which are ro, scris and mate.
    const std::string entry = contents(false) + "/Panel/Set_4/Scris";
    auto& set = component<ContentClickableSetButton>(entry);
    // An entry carries its type, ID and set in fields of its own, while a chapter button works
    // them out from its name at the moment of choosing.
    EXPECT_EQ(set.testType, TestType::SCRIS);
    EXPECT_EQ(set.testID, "Cap4Test3");
    EXPECT_EQ(set.setIndex, 4);
    h->clearLogs();
    h->click(centreOf(entry));
    h->step();
    EXPECT_EQ(InterfaceDataHelper::type(), TestType::SCRIS);
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap4Test3");
    EXPECT_EQ(InterfaceDataHelper::setIndex(), 4);
    EXPECT_TRUE(h->hasLog("LOADING: Cap4Test3 SCRIS"));
    EXPECT_EQ(testSceneLoads, 1);
}

TEST_F(BookTest, AContentsEntryWithoutAnEditionKeepsTheNewerEditionOfTheLastChapterButton) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 2);
    home();
    chooseMark(true, 1, "ro"); // a chapter button of the newer edition
    ASSERT_TRUE(InterfaceDataHelper::isNewBook());
    // Loads the book's scene again after the test scene. The edition flag set by the chapter
    // button outlives both scene changes, and the entry below depends on that.
    home();
    h->click(centreOf(page(true) + "/Contents"));
    auto& entry = component<ContentClickableSetButton>(contents(true) + "/Panel/Set_2/Mate");
    // An entry holding an edition would write it on each click. Emptied, it leaves the flag at
    // whatever the last choice set.
    entry.isNewBook.reset(); // as the entry is defined: it writes no edition
    entry.OnClick();
    EXPECT_TRUE(InterfaceDataHelper::isNewBook());
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap2Test2");
    EXPECT_EQ(InterfaceDataHelper::setIndex(), 2);
}

TEST_F(BookTest, TheOlderEditionsContentsStartItsOwnTestsAfterTheNewerEdition) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 2);
    home();
    chooseMark(true, 3, "scris");
    ASSERT_TRUE(InterfaceDataHelper::isNewBook());
    // The stored index decides which book is open after the next home(), so this switches from the
    // newer edition to the older without going through the shelf.
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    h->click(centreOf(page(false) + "/Contents"));
    h->click(centreOf(contents(false) + "/Panel/Set_3/Scris"));
    h->step();
    // The flag was true from the newer edition's chapter. It turns false only because this entry
    // holds its own edition and writes it.
    EXPECT_FALSE(InterfaceDataHelper::isNewBook());
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap3Test3");
}

TEST_F(BookTest, AContentsEntryDoesNothingWhileASceneLoads) {
    Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(loadingScreenPrefab());
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    // Starts a load of some other scene. No frame is stepped afterwards, so the load is still
    // going on when the entry is called.
    ASSERT_TRUE(Navigator::getInstance().LoadLevel("Elsewhere"));
    h->clearLogs();
    component<ContentClickableSetButton>(contents(false) + "/Panel/Set_1/Romana").OnClick();
    EXPECT_EQ(InterfaceDataHelper::testID(), "");
    EXPECT_FALSE(h->hasLog("LOADING:"));
}

TEST_F(BookTest, KeysReachTheContentsButtons) {
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_TRUE(EventSystem::current()->keyboardNavigation());
    h->click(centreOf(page(false) + "/Contents"));
    // Reading order: the close button at the top, then set 1's Romanian, writing, maths, ...
    h->pressKey(KeyCode::Tab);
    EXPECT_EQ(&EventSystem::current()->focused()->sceneObject(), &object(contents(false) + "/Panel/Close"));
    // From the close button, the first Tab reaches set 1's Romanian entry and the second its
    // writing entry.
    h->pressKey(KeyCode::Tab);
    h->pressKey(KeyCode::Tab);
    ASSERT_NE(EventSystem::current()->focused(), nullptr);
    EXPECT_EQ(&EventSystem::current()->focused()->sceneObject(),
              &object(contents(false) + "/Panel/Set_1/Scris"));
    // Back from writing to Romanian in the same row, so Return starts test 1 and not test 3.
    h->pressKey(KeyCode::LeftArrow);
    h->pressKey(KeyCode::Return);
    h->step();
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap1Test1");
    EXPECT_EQ(testSceneLoads, 1);
}

TEST(TestProgressText, BestResultAndLastDayOrNotYetDone) {
    // The older result has the better score and the newer one the later day. The text takes 7 din
    // 9 from the first and 14.03.2026 from the second, so mixing up the two arguments would show.
    TestResult best{"2026-03-10 09:00", "Cap1Test1", "2025", 7, 9};
    TestResult last{"2026-03-14 17:45", "Cap1Test1", "2025", 5, 9};
    EXPECT_EQ(TestProgressLabel::progressText(best, last), "7 din 9 \u00b7 14.03.2026");
    EXPECT_EQ(TestProgressLabel::progressText(std::nullopt, std::nullopt), "\u00cenc\u0103 nu l-ai rezolvat");
    // Turns year-month-day into day.month.year and drops the time. Text not in that form comes
    // back unchanged, as the next check shows.
    EXPECT_EQ(TestProgressLabel::dayOf("2026-12-01 08:05"), "01.12.2026");
    EXPECT_EQ(TestProgressLabel::dayOf("ieri"), "ieri");
}

TEST_F(BookTest, TheContentsShowTheChildsBestResultAndLastDayBesideEachTest) {
    // Each record is stamped with the time this clock gives, so it is set before the result that
    // should bear it.
    TestProgress::clock([] { return std::string("2026-03-10 09:00"); });
    TestProgress::record("Cap2Test1", "2025", 7, 9);
    TestProgress::clock([] { return std::string("2026-03-14 17:45"); });
    TestProgress::record("Cap2Test1", "2025", 5, 9);
    // With 9 of 9 this would be the best result for the test if editions were not kept apart, and
    // the label would read 9 din 9.
    TestProgress::record("Cap2Test1", "2026", 9, 9); // the other edition's
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    h->click(centreOf(page(false) + "/Contents"));
    EXPECT_EQ(component<Label>(contents(false) + "/Panel/Set_2/Romana/Progress").text(),
              "7 din 9 \u00b7 14.03.2026");
    EXPECT_EQ(component<Label>(contents(false) + "/Panel/Set_2/Mate/Progress").text(),
              TestProgressLabel::NOT_DONE_TEXT);
    // Read again at each opening.
    h->click(centreOf(contents(false) + "/Panel/Close"));
    h->advanceSeconds(0.2);
    // Recorded while the contents are closed and the clock still gives 14 March, so the new text
    // can only come from reading the progress again at the next opening.
    TestProgress::record("Cap2Test2", "2025", 6, 8);
    h->click(centreOf(page(false) + "/Contents"));
    EXPECT_EQ(component<Label>(contents(false) + "/Panel/Set_2/Mate/Progress").text(),
              "6 din 8 \u00b7 14.03.2026");
    // The clock is set through a static call and does not belong to the fixture, so the fixed one
    // is taken away here.
    TestProgress::clock({});
}

// ---- Made for children -------------------------------------------------------------------------

TEST_F(BookTest, TargetsAreLargeAndTextsBigEnoughAtTheReferenceSize) {
    home();
    // Projects two opposite corners through the camera and subtracts them. At 72 pixels a unit,
    // the 64 pixels asked for below are about 0.89 units.
    auto pixels = [](const Bounds& b) {
        Vec2 lo = screenOf(b.min()), hi = screenOf(b.max());
        return Vec2{hi.x - lo.x, hi.y - lo.y};
    };
    std::vector<std::string> targets = {closedBook(false), closedBook(true)};
    for (bool isNew : {false, true}) {
        targets.push_back(page(isNew) + "/Close");
        targets.push_back(page(isNew) + "/Contents");
        for (int n = 1; n <= 6; ++n) {
            targets.push_back(chapter(isNew, n));
            for (const char* m : {"ro", "scris", "mate"})
                targets.push_back(mark(isNew, n, m));
        }
    }
    for (const auto& path : targets) {
        // Both books are closed here, so pages and marks are inactive. Their sizes can still be
        // read, because the lookup includes inactive objects.
        Vec2 size = pixels(component<SpriteRenderer>(path).bounds());
        EXPECT_GE(size.x, 64) << path;
        EXPECT_GE(size.y, 64) << path;
    }
    const float pixelsPerUnit = 720.0f / 10.0f;
    // A tenth of a TextMesh's font size is its height in world units, so 24 pixels need a size of
    // at least 24 / 72 * 10, about 3.33. Labels already give their size in the units compared, so
    // they need no conversion.
    for (auto* text : object("BookSpot/Book").getComponentsInChildren<TextMesh>(true))
        EXPECT_GE(text->fontSize() / 10 * pixelsPerUnit, 24.0f) << text->sceneObject().name();
    for (auto* label : object("BookSpot/Book").getComponentsInChildren<Label>(true))
        EXPECT_GE(label->fontSize(), 24.0f) << label->sceneObject().name();
    for (auto* button : object(contents(false)).getComponentsInChildren<Button>(true)) {
        Rect r = button->sceneObject().getComponent<RectTransform>()->rect();
        EXPECT_GE(r.width, 64) << button->sceneObject().name();
        EXPECT_GE(r.height, 64) << button->sceneObject().name();
    }
    // A warning or an error logged while building the whole book also fails the test, with the
    // line's own text as the message.
    for (auto& l : h->logs())
        if (l.kind != LogKind::Info) ADD_FAILURE() << l.text;
}

// ---- How it looks (KIV_UPDATE_GOLDEN=1 rewrites the reference pictures) ----------------------

class BookPictureTest : public BookTest {
protected:
    // Draws a new frame from the scene as it is at the call, so the test has to bring the book
    // into the wanted state first.
    void checkPicture(const std::string& name) {
        testsupport::expectMatchesReference(
            picture(), std::filesystem::path(KIV_SOURCE_DIR) / "tests/product/golden" / (name + ".png"),
            0.0005);
    }
};

TEST_F(BookPictureTest, TheClosedBooks) {
    home();
    h->step();
    checkPicture("book_closed");
}

TEST_F(BookPictureTest, TheOpenBookOfEachEditionWithAChapterUnfolded) {
    // The scene is loaded afresh for each edition, so nothing unfolded in the first picture is
    // left over in the second.
    for (bool isNew : {false, true}) {
        Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, isNew ? 2 : 1);
        home();
        h->click(centreOf(chapter(isNew, 2)));
        // Resting on a mark keeps the chapter unfolded. A pointer away from both would fold it
        // before the picture is taken.
        h->pointerMove(centreOf(mark(isNew, 2, "scris")));
        h->step();
        checkPicture(isNew ? "book_open_2026" : "book_open_2025");
    }
}

TEST_F(BookPictureTest, TheContentsWithTheChildsProgress) {
    // A fixed clock keeps the days written beside the tests the same on each run. With the real
    // time, the picture would stop matching its reference.
    TestProgress::clock([] { return std::string("2026-03-14 17:45"); });
    TestProgress::record("Cap1Test1", "2025", 8, 10);
    TestProgress::record("Cap1Test2", "2025", 6, 9);
    TestProgress::record("Cap3Test3", "2025", 7, 7);
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 1);
    home();
    h->click(centreOf(page(false) + "/Contents"));
    h->step();
    checkPicture("book_contents_2025");
    TestProgress::clock({});
}
