// The grade-2 test data model: subjects, identifiers, the lookups of the three assets, the
// hand-over record, the debug flags and the score keeper, and the files the assets are read from.

#include "TempDir.h"
#include "core/Engine.h"
#include "core/Scene.h"
#include "gfx/GraphicsSystem.h"
#include "tests/GlobalController.h"
#include "tests/InterfaceDataHelper.h"
#include "tests/ScoreKeeper.h"
#include "tests/TestDataLoader.h"
#include "tests/TestID.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Three entries, chosen for the paths of the lookups: a null first, then a test with three
// questions, then one with no question list at all. The null stands in front so that a search by
// identifier has to step over it before it can find either test.
std::shared_ptr<TestsScriptableObject> twoTests() {
    auto asset = std::make_shared<TestsScriptableObject>("Tests/2025/MATE/Tests.json");
    auto test = std::make_shared<VisualTest>();
    test->ID = "Cap3Test2";
    test->testsDefinitions.emplace();
    // The questions number themselves from 1, but GetTest takes an index from 0, so "Q3", with
    // number 3, is found at index 2.
    for (int i = 1; i <= 3; ++i)
        test->testsDefinitions->push_back(
            std::make_shared<VisualTestDefinition>(VisualTestDefinition{i, "Q" + std::to_string(i), {"a", "b"}}));
    asset->tests = {nullptr, test, std::make_shared<VisualTest>(VisualTest{"Cap4Test2", std::nullopt})};
    return asset;
}

// The whole text must match, so a message that differs in one character counts as 0. Repeats are
// counted one by one, which lets a test check that a second failing call reports again.
int errorsWith(const Harness& h, std::string_view text) {
    int n = 0;
    for (const auto& m : h.logs())
        if (m.kind == LogKind::Error && m.text == text) ++n;
    return n;
}

} // namespace

TEST(TestType, NumbersThemesAndNames) {
    struct Case {
        TestType type;
        int number;
        bool romanianTheme;
        const char* name;
    };
    for (const Case& c : {Case{TestType::ROMANA, 1, true, "ROMANA"}, Case{TestType::MATE, 2, false, "MATE"},
                          Case{TestType::SCRIS, 3, true, "SCRIS"}}) {
        EXPECT_EQ(TestTypeUtility::GetTestNumber(c.type), c.number);
        EXPECT_EQ(TestTypeUtility::UsesRomanianTheme(c.type), c.romanianTheme);
        EXPECT_EQ(testTypeName(c.type), c.name);
        EXPECT_EQ(testTypeFromName(c.name), c.type);
    }
    // A value outside the enum is shown as its number instead of failing. The way back is strict:
    // names match by case, so "romana" gives no type.
    EXPECT_EQ(testTypeName(static_cast<TestType>(7)), "7");
    EXPECT_FALSE(testTypeFromName("romana"));
}

// The last digit is the subject's number, so chapter 3 of MATE becomes "Cap3Test2". A chapter
// given as a number is printed plainly; one given as text keeps its form, leading zero included.
TEST(TestID, IsCapChapterTestNumber) {
    EXPECT_EQ(makeTestID(3, TestType::MATE), "Cap3Test2");
    EXPECT_EQ(makeTestID(12, TestType::SCRIS), "Cap12Test3");
    // A chapter from the book is its button's text, copied unchanged.
    EXPECT_EQ(makeTestID("03", TestType::ROMANA), "Cap03Test1");
    // Parsing turns the chapter into a number, so the zero of "03" is lost: building the
    // identifier again from 3 and ROMANA gives "Cap3Test1". Lookups compare identifiers exactly,
    // so keep the original string for them.
    EXPECT_EQ(parseTestID("Cap03Test1")->chapter, 3);
    EXPECT_EQ(parseTestID("Cap12Test3")->type, TestType::SCRIS);
    // Each entry breaks one rule: a small first letter, subject 4, no subject, no chapter, chapter
    // 0, an extra digit at the end, a negative chapter.
    for (const char* bad : {"cap3Test2", "Cap3Test4", "Cap3Test", "CapTest2", "Cap0Test1", "Cap3Test22", "Cap-1Test1"})
        EXPECT_FALSE(parseTestID(bad)) << bad;
}

TEST(TestsScriptableObject, FindsQuestionsAndReportsEachMissingOne) {
    Harness h;
    auto asset = twoTests();
    ASSERT_NE(asset->GetTest("Cap3Test2", 0), nullptr);
    EXPECT_EQ(asset->GetTest("Cap3Test2", 2)->question, "Q3");
    EXPECT_EQ(asset->CurrentCapTestsCount("Cap3Test2"), 3);
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);

    // With three questions the valid indexes are 0 to 2, so -1 and 3 lie just outside on either
    // side. Each failed lookup returns null and logs its own error with the identifier and index
    // as they were asked, so a caller has to check the pointer.
    EXPECT_EQ(asset->GetTest("Cap3Test2", -1), nullptr);
    EXPECT_EQ(asset->GetTest("Cap3Test2", 3), nullptr);
    EXPECT_EQ(asset->GetTest("cap3test2", 0), nullptr); // identifiers are compared exactly
    EXPECT_EQ(errorsWith(h, "Test data is missing or invalid. ID: 'Cap3Test2', index: -1."), 1);
    EXPECT_EQ(errorsWith(h, "Test data is missing or invalid. ID: 'Cap3Test2', index: 3."), 1);
    EXPECT_EQ(errorsWith(h, "Test data is missing or invalid. ID: 'cap3test2', index: 0."), 1);
    // The asset is named as the source of its errors.
    EXPECT_EQ(h.logs().back().context, asset.get());

    // The log is emptied so that the count at the end covers only what follows: two errors for the
    // identifier asked twice and one for the test without a list, 3 in all.
    h.clearLogs();
    EXPECT_EQ(asset->CurrentCapTestsCount("Cap9Test2"), 0);
    EXPECT_EQ(asset->CurrentCapTestsCount("Cap9Test2"), 0);
    EXPECT_EQ(errorsWith(h, "Test data is missing for ID 'Cap9Test2'."), 2);
    // A test without a question list counts as missing.
    EXPECT_EQ(asset->CurrentCapTestsCount("Cap4Test2"), 0);
    EXPECT_EQ(h.countLogs(LogKind::Error), 3);
}

TEST(TestsSpritesLoadHelper, PairsQuestionsCountedFromOneAndIsSilentWhenThereAreNone) {
    Harness h;
    TestsSpritesLoadHelper sprites;
    auto definition = std::make_shared<SpriteArrayDefinition>();
    definition->DefinitionID = "Cap3Test2";
    // The fields are filled by position: name, exercise number, answer pictures, question picture.
    // The null between the records must be stepped over to reach exercise 1, and the two records
    // numbered 1 have different names so that the test can tell which one was returned.
    definition->ExerciceDefinitions = {
        std::make_shared<SpritesDefinition>(SpritesDefinition{"never", 0, {}, std::nullopt}), nullptr,
        std::make_shared<SpritesDefinition>(SpritesDefinition{"first", 1, {}, std::nullopt}),
        std::make_shared<SpritesDefinition>(SpritesDefinition{"first again", 1, {}, std::nullopt})};
    sprites.spritesArrayDefintion = {nullptr, definition};
    // Question 0 is exercise 1; the first match wins; exercise 0 never pairs with a question.
    ASSERT_NE(sprites.GetSpriteDefinition("Cap3Test2", 1), nullptr);
    EXPECT_EQ(sprites.GetSpriteDefinition("Cap3Test2", 1)->exercise, "first");
    // Having no pictures is an ordinary case here. An unknown exercise, an unknown test or a null
    // definition gives null without a log line, unlike GetTest, which logs an error for each
    // failed lookup.
    EXPECT_EQ(sprites.GetSpriteDefinition("Cap3Test2", 2), nullptr);
    EXPECT_EQ(sprites.GetSpriteDefinition("Cap5Test2", 1), nullptr);
    EXPECT_EQ(TestsSpritesLoadHelper::GetExercice(nullptr, 1), nullptr);
    EXPECT_EQ(h.logs().size(), 0u);
}

TEST(TestDataSet, IsValidOnlyWithAllThreeAssetsAndPicksTheEdition) {
    TestDataSet set{std::make_shared<TestsScriptableObject>(), std::make_shared<TestsSpritesLoadHelper>(), nullptr};
    EXPECT_FALSE(set.IsValid()); // the reading texts are part of every set, maths too
    set.textsData = std::make_shared<TextsLoadHelper>();
    EXPECT_TRUE(set.IsValid());

    TestTypeConfiguration configuration;
    configuration.type = TestType::MATE;
    configuration.legacyData = set;
    // The addresses are compared: GetData points into the configuration's own set and does not
    // hand out a copy, so the pointer is good only as long as the configuration is. The edition
    // that was never filled gives null, with no fallback to the other one.
    EXPECT_EQ(configuration.GetData(false), &*configuration.legacyData);
    EXPECT_EQ(configuration.GetData(true), nullptr);
    // These are C strings, so their characters are compared; EXPECT_EQ would compare the pointers.
    // The same two names are the edition folders that readTestData takes.
    EXPECT_STREQ(bookEditionName(true), "2026");
    EXPECT_STREQ(bookEditionName(false), "2025");
}

TEST(TextsLoadHelper, EntryNMinusOneIsTheTextOfSetN) {
    TextsLoadHelper texts;
    texts.allTexts = {std::make_shared<Texts>(), std::make_shared<Texts>()};
    EXPECT_EQ(texts.TextOfSet(1), texts.allTexts[0].get());
    EXPECT_EQ(texts.TextOfSet(2), texts.allTexts[1].get());
    EXPECT_EQ(texts.TextOfSet(0), nullptr);
    EXPECT_EQ(texts.TextOfSet(3), nullptr);
    // The lowest int, written this way because 2147483648 does not fit an int. Taking 1 from it to
    // get the entry would overflow, which is undefined for signed numbers, so the range has to be
    // checked before the subtraction.
    EXPECT_EQ(texts.TextOfSet(-2147483647 - 1), nullptr);
}

TEST(InterfaceDataHelper, StartsEmptyAndKeepsItsValuesAcrossSceneLoads) {
    Harness h;
    EXPECT_EQ(InterfaceDataHelper::type(), TestType::ROMANA);
    EXPECT_EQ(InterfaceDataHelper::testID(), "");
    EXPECT_EQ(InterfaceDataHelper::setIndex(), 0);
    EXPECT_FALSE(InterfaceDataHelper::isNewBook());
    EXPECT_EQ(InterfaceDataHelper::questionIndex(), 0);
    EXPECT_EQ(InterfaceDataHelper::capIndex(), 0);
    InterfaceDataHelper::type(TestType::SCRIS);
    InterfaceDataHelper::testID("Cap7Test3");
    InterfaceDataHelper::setIndex(7);
    InterfaceDataHelper::isNewBook(true);
    h.scenes().registerScene("Other", [](Scene& s) { s.createObject("Thing"); });
    h.loadScene("Other");
    // The record is reached through static calls and hangs on no object of a scene, which is how a
    // choice made in one scene can be read in the next.
    EXPECT_EQ(InterfaceDataHelper::type(), TestType::SCRIS);
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap7Test3");
    EXPECT_EQ(InterfaceDataHelper::setIndex(), 7);
    EXPECT_TRUE(InterfaceDataHelper::isNewBook());
}

TEST(ScoreKeeper, IsMadeWhenMissingAndFreshAfterASceneChange) {
    Harness h;
    h.scenes().registerScene("A", [](Scene& s) { s.createObject("Thing"); });
    h.scenes().registerScene("B", [](Scene& s) { s.createObject("Thing"); });
    h.loadScene("A");
    // No keeper exists in the scene yet, so this call creates one on an object of its own. The
    // second call below must return the same address and not make another.
    ScoreKeeper& keeper = ScoreKeeper::Instance();
    EXPECT_EQ(keeper.sceneObject().name(), "Score Keeper");
    keeper.Score = 5;
    EXPECT_EQ(&ScoreKeeper::Instance(), &keeper);
    // A keeper made later replaces the earlier one.
    auto& second = SceneObject::create("Another").addComponent<ScoreKeeper>();
    EXPECT_EQ(&ScoreKeeper::Instance(), &second);
    second.Score = 3;
    second.ResetScore();
    EXPECT_EQ(second.Score, 0);

    // Both earlier keepers were made while scene A was active, so their references are not used
    // after this load. The three checks tell the new keeper from them: the first was left at 5,
    // the second sits on "Another", and neither was made in B.
    h.loadScene("B");
    ScoreKeeper& fresh = ScoreKeeper::Instance();
    EXPECT_EQ(fresh.Score, 0);
    EXPECT_EQ(fresh.sceneObject().name(), "Score Keeper");
    EXPECT_EQ(fresh.sceneObject().scene()->name(), "B");
}

// Only the first controller has IsDebug set, so the flag shows which of the two stayed as the
// instance. The second gives way together with its whole object, so anything else placed on that
// object would go with it.
TEST(GlobalController, ASecondLiveInstanceDestroysItsOwnObject) {
    Harness h;
    h.scenes().registerScene("A", [](Scene& s) {
        s.createObject("First").addComponent<GlobalController>().IsDebug = true;
        s.createObject("Second").addComponent<GlobalController>();
    });
    h.loadScene("A");
    // A frame runs before the objects are looked up, so that a destruction put off to the end of
    // the frame has been carried out.
    h.step();
    ASSERT_NE(GlobalController::Instance(), nullptr);
    EXPECT_TRUE(GlobalController::Instance()->IsDebug);
    EXPECT_EQ(h.scenes().activeScene().find("Second"), nullptr);
    EXPECT_NE(h.scenes().activeScene().find("First"), nullptr);
}

// The shipped files, as the scene reads them: both editions, every subject, nothing to report.
TEST(TestDataLoader, ReadsTheShippedContentOfBothEditions) {
    Harness h;
    std::size_t questions = 0;
    for (const char* edition : {"2025", "2026"})
        for (TestType type : {TestType::ROMANA, TestType::MATE, TestType::SCRIS}) {
            SCOPED_TRACE(std::string(edition) + " " + testTypeName(type));
            TestDataLoad load = readTestData(edition, type);
            // The message after << is evaluated only when the check fails, that is, when there is
            // a problem to show. On an empty list front() would be undefined.
            EXPECT_TRUE(load.problems.empty()) << load.problems.front().text();
            EXPECT_TRUE(crossCheckTestData(load, edition, type).empty());
            ASSERT_TRUE(load.data.IsValid());
            EXPECT_EQ(load.files, 3u);
            EXPECT_GE(load.tests, 6u);
            questions += load.questions;
            // Every chapter's test of this subject, 6 to 10 questions each.
            for (int chapter = 1; chapter <= 6; ++chapter) {
                // A missing chapter gives 0 and an error line, so it fails the lower bound here
                // and also the error count at the end.
                const int count = load.data.testsData->CurrentCapTestsCount(makeTestID(chapter, type));
                EXPECT_GE(count, 6);
                EXPECT_LE(count, 10);
            }
            EXPECT_EQ(load.data.testsData->name(), "Tests/" + std::string(edition) + "/" + testTypeName(type) + "/Tests.json");
        }
    // The total over six loads, two editions by three subjects. Adding or removing a question in
    // the shipped files changes it, so this number has to be updated together with the content.
    EXPECT_EQ(questions, 324u);
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
}

namespace {

// A resources folder of its own, for broken content.
struct ContentFolder {
    // The tests declare the folder before their Harness. Locals are destroyed in reverse order, so
    // the folder outlives the Harness that reads from it.
    testsupport::TempDir dir;
    fs::path resources() const { return dir.path() / "Resources"; }
    // Names are relative to Resources and may contain folders, which are made as needed. The
    // stream is a temporary, so the file is flushed and closed by the end of the statement, before
    // anything reads it.
    void write(const std::string& name, const std::string& text) const {
        fs::path file = resources() / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The name is given without its extension, just as the JSON files refer to pictures; ".png" is
    // added only on disk. The pixel buffer needs width x height x 4 channels, here 64 bytes.
    void picture(const std::string& name) const {
        PixelImage image;
        image.width = image.height = 4;
        image.rgba.assign(4 * 4 * 4, 200);
        fs::create_directories((resources() / name).parent_path());
        GraphicsSystem::writePng(image, resources() / (name + ".png"));
    }
    // The assets folder is the parent of Resources, not Resources itself; passing resources() here
    // would put the files one level off.
    HarnessOptions options() const {
        HarnessOptions o;
        o.assetsDir = dir.path();
        return o;
    }
};

// File and position must match exactly, while the description may be any part of the text. An
// empty position means the file as a whole; otherwise it is a path into the JSON whose list
// indexes count from 0.
bool hasProblem(const TestDataLoad& load, const std::string& file, const std::string& where, std::string_view what) {
    for (const auto& p : load.problems)
        if (p.file == file && p.where == where && p.what.find(what) != std::string::npos) return true;
    return false;
}

const char* const MATE_FOLDER = "Tests/2025/MATE/";

} // namespace

TEST(TestDataLoader, AMalformedFileIsReportedWithItsPathAndPositionAndLeavesTheSetInvalid) {
    ContentFolder content;
    content.write(std::string(MATE_FOLDER) + "Tests.json", "{\"tests\": [\n  {\"ID\": \"Cap1Test2\",\n");
    content.write(std::string(MATE_FOLDER) + "Sprites.json", R"({"spritesArrayDefintion": []})");
    Harness h(content.options());
    TestDataLoad load = readTestData("2025", TestType::MATE);
    EXPECT_FALSE(load.data.IsValid());
    EXPECT_FALSE(load.data.testsData);
    // The files are read independently: the broken one does not keep Sprites.json from loading,
    // though the set as a whole stays invalid.
    ASSERT_TRUE(load.data.spritesData);
    EXPECT_TRUE(hasProblem(load, "Tests/2025/MATE/Tests.json", "", "bad JSON: JSON parse error at line 3, column 1"));
    EXPECT_TRUE(hasProblem(load, "Tests/2025/MATE/Texts.json", "", "no such file"));
    // Loaded by the scene, each problem is an error line naming the file.
    loadTestDataSet("2025", TestType::MATE);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Tests/2025/MATE/Tests.json: bad JSON"));
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Tests/2025/MATE/Texts.json: no such file"));
}

TEST(TestDataLoader, BadRecordsAreLeftOutAndTheQuestionsAfterThemKeepTheirNumbers) {
    ContentFolder content;
    content.picture("Tests/2025/Pictures/one");
    // One fault per record: question 2 has a number for its text, question 3 has five answers and
    // an unknown field, question 4 has a bad first answer, which is the correct one, and question
    // 5 a bad second answer. After that test come an entry that is no object, one without an
    // identifier and a repeated identifier.
    content.write(std::string(MATE_FOLDER) + "Tests.json", R"({"tests": [
      {"ID": "Cap1Test2", "testsDefinitions": [
        {"testID": 1, "question": "Cât face 2 + 2?", "answers": ["4", "5"]},
        {"testID": 2, "question": 7, "answers": ["4"]},
        {"testID": 3, "question": "Care?", "answers": ["a", "b", "c", "d", "e"], "answer": "a"},
        {"testID": 4, "question": "Care?", "answers": [3, "b", "c"]},
        {"testID": 5, "question": "Care?", "answers": ["a", 3, "c"]}]},
      "Cap2Test2",
      {"testsDefinitions": []},
      {"ID": "Cap1Test2", "testsDefinitions": []}]})");
    content.write(std::string(MATE_FOLDER) + "Sprites.json", R"({"SET": "x", "spritesArrayDefintion": [
      {"DefinitionID": "Cap1Test2", "ExerciceDefinitions": [
        {"exercise": "all there", "exerciseID": 1, "answerSprites": ["Tests/2025/Pictures/one", "Tests/2025/Pictures/one"], "questionSprite": null},
        {"exercise": "one missing", "exerciseID": 3, "answerSprites": ["Tests/2025/Pictures/one", "Tests/2025/Pictures/none"], "questionSprite": "Tests/2025/Pictures/gone"},
        {"exercise": "no number", "answerSprites": []}]}]})");
    content.write(std::string(MATE_FOLDER) + "Texts.json", R"({"allTexts": []})");
    Harness h(content.options());
    TestDataLoad load = readTestData("2025", TestType::MATE);
    ASSERT_TRUE(load.data.IsValid());
    const auto& tests = *load.data.testsData;
    ASSERT_EQ(tests.tests.size(), 4u);
    EXPECT_EQ(tests.tests[1], nullptr);
    EXPECT_EQ(tests.tests[2], nullptr);
    // The count includes the null places of the questions left out, so it is the range of indexes
    // and not the number of usable questions. Code that walks from 0 to 4 must expect null at 1
    // and 3.
    EXPECT_EQ(tests.CurrentCapTestsCount("Cap1Test2"), 5); // the first of two tests with one identifier
    EXPECT_EQ(tests.GetTest("Cap1Test2", 1), nullptr);
    // Too many answers and an unknown field are reported, but the question itself is kept.
    EXPECT_EQ(tests.GetTest("Cap1Test2", 2)->question, "Care?");
    EXPECT_EQ(tests.GetTest("Cap1Test2", 3), nullptr);                                 // its correct answer is bad
    EXPECT_EQ(tests.GetTest("Cap1Test2", 4)->answers, (std::vector<std::string>{"a", "c"})); // a wrong one is
    const std::string file = "Tests/2025/MATE/Tests.json";
    // Positions count from 0 while testID counts from 1, so the question with testID 2 is reported
    // under testsDefinitions/1.
    EXPECT_TRUE(hasProblem(load, file, "/tests/0/testsDefinitions/1/question", "expected a text"));
    EXPECT_TRUE(hasProblem(load, file, "/tests/0/testsDefinitions/2/answers", "at most 4 answers"));
    EXPECT_TRUE(hasProblem(load, file, "/tests/0/testsDefinitions/2/answer", "unknown field 'answer'"));
    EXPECT_TRUE(hasProblem(load, file, "/tests/0/testsDefinitions/3/answers/0", "expected a text"));
    EXPECT_TRUE(hasProblem(load, file, "/tests/1", "expected an object"));
    EXPECT_TRUE(hasProblem(load, file, "/tests/2/ID", "missing"));
    EXPECT_TRUE(hasProblem(load, file, "/tests/3/ID", "already the identifier"));

    const auto& sprites = *load.data.spritesData;
    ASSERT_NE(sprites.GetSpriteDefinition("Cap1Test2", 1), nullptr);
    EXPECT_EQ(sprites.GetSpriteDefinition("Cap1Test2", 1)->answerSprites.size(), 2u);
    // A missing answer picture: the question falls back to its text answers.
    const SpritesDefinition* broken = sprites.GetSpriteDefinition("Cap1Test2", 3);
    ASSERT_NE(broken, nullptr);
    // One of the two answer pictures does exist, yet the whole list is emptied, so the answers are
    // never shown with only some of their pictures.
    EXPECT_TRUE(broken->answerSprites.empty());
    EXPECT_FALSE(broken->questionSprite);
    const std::string spritesFile = "Tests/2025/MATE/Sprites.json";
    EXPECT_TRUE(hasProblem(load, spritesFile, "/spritesArrayDefintion/0/ExerciceDefinitions/1/answerSprites/1",
                           "missing picture 'Tests/2025/Pictures/none'"));
    EXPECT_TRUE(hasProblem(load, spritesFile, "/spritesArrayDefintion/0/ExerciceDefinitions/1/questionSprite",
                           "missing picture 'Tests/2025/Pictures/gone'"));
    EXPECT_TRUE(hasProblem(load, spritesFile, "/spritesArrayDefintion/0/ExerciceDefinitions/2/exerciseID", "missing"));
    // Each path is listed once, in the order it is first met, including those with no file: "one"
    // is named three times in Sprites.json but appears once here.
    EXPECT_EQ(load.pictures,
              (std::vector<std::string>{"Tests/2025/Pictures/one", "Tests/2025/Pictures/none", "Tests/2025/Pictures/gone"}));
    // Nothing was decoded yet; the picture that is there decodes when shown.
    EXPECT_TRUE(sprites.GetSpriteDefinition("Cap1Test2", 1)->answerSprites[0].sprite());

    // The cross-check does not repeat what reading has already reported. The empty allTexts raises
    // nothing either, because this subject is MATE; in the next test a ROMANA chapter without its
    // page is reported.
    EXPECT_TRUE(crossCheckTestData(load, "2025", TestType::MATE).empty());
}

TEST(TestDataLoader, TheAuthorsChecksFindPicturesWithoutTheirQuestionAndMissingReadingPages) {
    ContentFolder content;
    content.picture("Tests/2025/Pictures/one");
    content.write("Tests/2025/ROMANA/Tests.json", R"({"tests": [
      {"ID": "Cap2Test1", "testsDefinitions": [{"question": "Cine?", "answers": ["a", "b", "c"]}]},
      {"ID": "Cap2Test2", "testsDefinitions": []}, {"ID": "Test3", "testsDefinitions": []}]})");
    content.write("Tests/2025/ROMANA/Sprites.json", R"({"spritesArrayDefintion": [
      {"DefinitionID": "Cap2Test1", "ExerciceDefinitions": [
        {"exerciseID": 1, "answerSprites": ["Tests/2025/Pictures/one", "Tests/2025/Pictures/one"]},
        {"exerciseID": 4, "answerSprites": []}]},
      {"DefinitionID": "Cap9Test1", "ExerciceDefinitions": []}]})");
    content.write("Tests/2025/ROMANA/Texts.json", R"({"allTexts": [{"textSprite": "Tests/2025/Pictures/one"}]})");
    Harness h(content.options());
    TestDataLoad load = readTestData("2025", TestType::ROMANA);
    // Reading alone accepts these files, even with testID and the exercise name left out, so every
    // finding below comes from comparing the files with each other and with the subject asked for.
    EXPECT_TRUE(load.problems.empty());
    std::vector<std::string> found;
    for (const auto& p : crossCheckTestData(load, "2025", TestType::ROMANA)) found.push_back(p.text());
    // The whole list is compared, so order and wording count: Texts.json first, then Tests.json,
    // then Sprites.json. The only reading page belongs to chapter 1, so Cap2Test1 has none, and
    // that test has a single question, so exercise 4 points at nothing.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Tests/2025/ROMANA/Texts.json: /allTexts: no reading page for chapter 2 (Cap2Test1)",
                         "Tests/2025/ROMANA/Tests.json: /tests/1/ID: 'Cap2Test2' is a test of MATE, not of ROMANA",
                         "Tests/2025/ROMANA/Tests.json: /tests/2/ID: 'Test3' is not an identifier Cap<chapter>Test<1-3>",
                         "Tests/2025/ROMANA/Sprites.json: /spritesArrayDefintion/0/ExerciceDefinitions/0/answerSprites: "
                         "2 pictures for 3 text answers",
                         "Tests/2025/ROMANA/Sprites.json: /spritesArrayDefintion/0/ExerciceDefinitions/1/exerciseID: "
                         "test 'Cap2Test1' has no question 4",
                         "Tests/2025/ROMANA/Sprites.json: /spritesArrayDefintion/1/DefinitionID: no test 'Cap9Test1' in "
                         "Tests.json"}));
}

TEST(TestDataLoader, ASubjectMissingFromOneEditionIsThreeMissingFiles) {
    ContentFolder content;
    // The file written belongs to the other edition, to show that a load of 2025 does not borrow
    // from 2026.
    content.write("Tests/2026/MATE/Tests.json", R"({"tests": []})");
    Harness h(content.options());
    TestDataLoad load = readTestData("2025", TestType::MATE);
    EXPECT_FALSE(load.data.testsData || load.data.spritesData || load.data.textsData);
    EXPECT_EQ(load.problems.size(), 3u);
    EXPECT_TRUE(hasProblem(load, "Tests/2025/MATE/Sprites.json", "", "no such file"));
}
