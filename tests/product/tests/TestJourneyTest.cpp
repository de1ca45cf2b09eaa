// A child's whole run of one test of each subject in each book edition, clicked by object path:
// the reading text (Romanian), every question (the first answered wrong, the others right), the
// continue prompt after each, and the result, which goes into the history. The question, the
// feedback after the first answer and the result are compared with their reference pictures
// (KIV_UPDATE_GOLDEN=1 rewrites them).

#include "TestSceneFixture.h"
#include "common/ArrayUtils.h"
#include "tests/ScoreKeeper.h"
#include "tests/TestProgress.h"
#include "tests/screens/UISetFinishedScreen.h"
#include "tests/screens/UITestCompletedScreen.h"

using namespace testscene;

namespace {

struct Journey {
    TestType type;
    int chapter;
    bool isNewBook;
    std::string name() const {
        return std::string(isNewBook ? "2026" : "2025") + "_" + makeTestID(chapter, type);
    }
};

class TestJourney : public ::testing::TestWithParam<Journey> {};

} // namespace

TEST_P(TestJourney, RunsToItsResultAndLooksAsItsReferencesShow) {
    const Journey j = GetParam();
    TestScene t;
    KivUtils::Common::ArrayUtils::seed(11); // the same shuffles every run
    t.handOver(j.type, j.chapter, j.isNewBook);
    ASSERT_TRUE(t.start());
    if (j.type == TestType::ROMANA) {
        t.h.advanceSeconds(0.5);
        ASSERT_TRUE(t.active(READ_CLOSE));
        t.closeReading();
    }
    const int questions = t.screen()->QuestionCount;
    ASSERT_GE(questions, 6);
    ASSERT_TRUE(t.waitForAnswers());
    t.h.advanceSeconds(0.9);
    t.expectPicture(j.name() + "_question");

    t.click(t.answerPath(false));
    t.h.advanceSeconds(0.5);
    t.expectPicture(j.name() + "_feedback");
    for (int q = 1; q < questions; ++q) {
        t.next();
        t.answer(true);
    }
    t.h.advanceSeconds(1.6);
    ASSERT_FALSE(t.controller()->finishScreen->IsHidden());
    EXPECT_TRUE(t.controller()->testCompletedScreen->IsHidden());
    EXPECT_EQ(ScoreKeeper::Instance().Score, questions - 1);
    t.expectPicture(j.name() + "_result");
    const auto last = TestProgress::last(makeTestID(j.chapter, j.type), j.isNewBook ? "2026" : "2025");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->score, questions - 1);
    EXPECT_EQ(last->questions, questions);
    EXPECT_EQ(t.h.countLogs(LogKind::Error), 0);
    EXPECT_EQ(t.h.countLogs(LogKind::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Editions, TestJourney,
                         ::testing::Values(Journey{TestType::ROMANA, 1, false}, Journey{TestType::MATE, 4, false},
                                           Journey{TestType::SCRIS, 2, false}, Journey{TestType::ROMANA, 3, true},
                                           Journey{TestType::MATE, 1, true}, Journey{TestType::SCRIS, 5, true}),
                         [](const auto& info) { return info.param.name(); });
