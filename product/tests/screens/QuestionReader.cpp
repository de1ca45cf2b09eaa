/*
 * Reads the current question aloud, then its text answers one by one, enlarging the button of the
 * answer being read. A newly shown question stops the old reading and decides whether the read
 * button is offered; pressing it starts a routine that plays the clips in turn. The routine, the
 * playing sound and the enlarged button are shared state, and Stop clears them together. Clips are
 * looked up by path and kept for later readings.
 */
#include "tests/screens/QuestionReader.h"

#include "core/SceneObject.h"
#include "core/Tween.h"
#include "io/Resources.h"
#include "media/AudioClip.h"
#include "sound/AudibleSound.h"
#include "sound/SoundManager.h"
#include "tests/InterfaceDataHelper.h"
#include "tests/TestDataSet.h"
#include "tests/screens/AnswerContainer.h"
#include "tests/screens/UITestScreen.h"
#include "ui/Button.h"

#include <algorithm>

using namespace platform;
using KivUtils::Sound::SoundManager;

std::string QuestionReader::questionClipPath(std::string_view edition, std::string_view testID, int question) {
    return "Tests/" + std::string(edition) + "/Voice/" + std::string(testID) + "_q" + std::to_string(question);
}

std::string QuestionReader::answerClipPath(std::string_view edition, std::string_view testID, int question,
                                           int answer) {
    // Question 1 of Cap3Test2 in edition 2025 has the path Tests/2025/Voice/Cap3Test2_q1, and its
    // second answer adds _a2.
    return questionClipPath(edition, testID, question) + "_a" + std::to_string(answer);
}

void QuestionReader::start() {
    if (auto* s = screen.get()) {
        s->OnQuestionShown.subscribe(this, &QuestionReader::onQuestionShown);
        // Both flags are ignored: an answer silences the reading whether it was right or wrong.
        s->OnAnswerClicked.subscribe(this, [this](bool, bool) { Stop(); });
    }
    if (auto* b = readButton.get()) b->onClick.subscribe(this, &QuestionReader::Read);
    // Called once by hand for a question that was already on the screen before the subscription.
    onQuestionShown();
}

void QuestionReader::onQuestionShown() {
    Stop();
    const UITestScreen* s = screen.get();
    if (!s || !s->currentTest()) {
        if (readButton) readButton->sceneObject().setActive(false);
        return;
    }
    // The screen counts questions from 0, the clip names from 1.
    _question = s->questionIndex() + 1;
    const bool hasClip = Resources::resolveResource(
        questionClipPath(bookEditionName(InterfaceDataHelper::isNewBook()), InterfaceDataHelper::testID(), _question),
        {"ogg"}).has_value();
    if (readButton) readButton->sceneObject().setActive(hasClip);
}

std::shared_ptr<KivUtils::Sound::SoundClip> QuestionReader::clip(const std::string& path) {
    if (auto it = _clips.find(path); it != _clips.end()) return it->second;
    std::shared_ptr<KivUtils::Sound::SoundClip> registered;
    if (Resources::resolveResource(path, {"ogg"}))
        if (auto audio = AudioClip::load(path)) registered = SoundManager::getInstance().addSound(audio, SoundManager::VOICE);
    // A missing or unreadable clip is stored as null too, so its path is not searched or loaded
    // again.
    _clips.emplace(path, registered);
    return registered;
}

void QuestionReader::Read() {
    // Pressing the button during a reading starts it over instead of playing two voices at once.
    Stop();
    if (!screen || !screen->currentTest() || !isActiveAndEnabled()) return;
    _reading = true;
    _routine = startRoutine(
        reading(bookEditionName(InterfaceDataHelper::isNewBook()), InterfaceDataHelper::testID(), _question));
}

void QuestionReader::release() {
    if (Button* b = _answer.get()) {
        killTweens(&b->sceneObject());
        // The scale is set directly because stopping the tween could leave the button at a size in
        // between.
        b->sceneObject().transform().localScale({1, 1, 1});
    }
    _answer.reset();
    if (_playing) _playing->Stop();
    _playing.reset();
}

void QuestionReader::Stop() {
    // The routine is stopped before the sound, since one left waiting would see the sound end and
    // go on to the next clip.
    stopRoutine(_routine);
    _routine = {};
    release();
    _reading = false;
}

Routine QuestionReader::reading(std::string edition, std::string testID, int question) {
    auto say = [this](const std::shared_ptr<KivUtils::Sound::SoundClip>& c) {
        _playing = c ? c->Play() : nullptr;
        return bool(_playing);
    };
    // Looks at whichever sound is playing when it is asked, so the same condition serves the
    // question and each answer.
    WaitUntil finished{[this] { return !_playing || !_playing->isPlaying(); }};
    if (say(clip(questionClipPath(edition, testID, question)))) co_await finished;
    _playing.reset();

    // The answers once they are on the screen; picture answers are looked at, not read.
    WaitUntil answersShown{[this] { return !screen || screen->canClick(); }};
    // A vanished screen also ends this wait; the checks that follow then skip the answers.
    co_await answersShown;
    UITestScreen* s = screen.get();
    AnswerContainer* container = s ? s->answersContainer() : nullptr;
    const VisualTestDefinition* test = s ? s->currentTest() : nullptr;
    // The first container is the one whose answers are read; for another layout the reading ends
    // with the question.
    const bool textAnswers = s && s->answerContainers.size() > 0 && s->answerContainers[0].get() == container;
    if (container && test && textAnswers) {
        const auto buttons = container->shownButtons();
        for (std::size_t i = 0; i < buttons.size() && i < container->answersTextArray.size(); ++i) {
            const auto& answers = test->answers;
            // The shown order is shuffled, so the clip number comes from the place in the data: a
            // text stored as element 2 uses _a3 wherever it appears. Equal texts share the clip of
            // the first.
            const auto at = std::find(answers.begin(), answers.end(), container->answersTextArray[i]);
            if (at == answers.end()) continue;
            auto c = clip(answerClipPath(edition, testID, question, int(at - answers.begin()) + 1));
            // Skipped before the pause, so an answer without a recording adds no silence.
            if (!c) continue;
            co_await WaitSeconds{PAUSE_SECONDS};
            // Asked again because the question may have been answered or closed during the pause.
            if (!screen || !screen->canClick()) break;
            Button* button = buttons[i];
            _answer = button;
            killTweens(&button->sceneObject());
            tweenLocalScale(button->sceneObject(), {READ_SCALE, READ_SCALE, 1}, 0.15).ease(Ease::OutQuad);
            if (say(c)) co_await finished;
            // Returns this button to normal size before the next one grows.
            release();
        }
    }
    // Reached after the last answer or an early break; a reading cut off by Stop has the flag
    // cleared there.
    _reading = false;
}
