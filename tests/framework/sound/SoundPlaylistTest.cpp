/*
 * Checks that a playlist plays its clips one after another and reports each move and the end, and
 * how it behaves when halted, sent to an index, given clips the manager refuses or left without
 * its target. The playlist moves on when the current clip completes: it raises a jump with the new
 * index, or a completion after the last clip. Subscriptions are made before Play, since a refused
 * first clip already causes a jump inside that call. Advances usually run slightly past a clip's
 * end to leave room for the change-over.
 */
#include "SoundFixture.h"

#include "core/Engine.h"
#include "sound/SoundPlaylist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace KivUtils::Sound;

namespace {

// Three clips of 1, 2 and 3 seconds on the default object, recording every event as
// "jump <index>" or "complete <index>".
struct PlaylistFixture : SoundFixture {
    std::vector<std::shared_ptr<SoundClip>> clips;
    std::shared_ptr<SoundPlaylist> playlist;
    std::vector<std::string> events;

    PlaylistFixture() {
        // The base fixture has already loaded its scene, so the manager has somewhere to put its
        // default object.
        auto& m = SoundManager::getInstance();
        clips = m.addSounds({clip("one", 1), clip("two", 2), clip("three", 3)}, SoundManager::VOICE);
        playlist = m.createPlaylist(clips);
        playlist->PlaylistJump.subscribe(
            [this](SoundPlaylist& p) { events.push_back("jump " + std::to_string(p.currentSoundIndex())); });
        playlist->PlaylistComplete.subscribe([this](SoundPlaylist& p) {
            events.push_back("complete " + std::to_string(p.currentSoundIndex()));
        });
    }
    // Gives an empty name both when there is no current sound and when there is one that is not
    // playing.
    std::string playingName() const {
        auto s = playlist->currentSound();
        return s && s->isPlaying() ? s->Name() : std::string();
    }
};

} // namespace

TEST(SoundPlaylist, PlaysEveryClipInOrderAndReportsEachStepAndTheEnd) {
    PlaylistFixture f;
    // The sum of the clip lengths, 1 + 2 + 3.
    EXPECT_DOUBLE_EQ(f.playlist->totalLength(), 6.0);
    f.playlist->Play();
    EXPECT_TRUE(f.playlist->isPlaying());
    EXPECT_EQ(f.playingName(), "one");
    EXPECT_EQ(f.playlist->currentSound()->targetObject(), SoundManager::getInstance().DefaultObject());
    // The advances add up to 1.1, 3.1 and 6.1 seconds, each just past the ends at 1, 3 and 6.
    f.h.advanceSeconds(1.1);
    EXPECT_EQ(f.playingName(), "two");
    f.h.advanceSeconds(2.0);
    EXPECT_EQ(f.playingName(), "three");
    f.h.advanceSeconds(3.0);
    // Starting the first clip raises no jump, so three clips give two jumps. The index stays on
    // the last clip after completion.
    EXPECT_EQ(f.events, (std::vector<std::string>{"jump 1", "jump 2", "complete 2"}));
    EXPECT_EQ(f.playlist->currentSoundIndex(), 2);
    EXPECT_FALSE(f.playlist->isPlaying());
    EXPECT_TRUE(SoundManager::getInstance().getAudibleSounds().empty());
}

TEST(SoundPlaylist, GotoOutOfRangeFailsWithItsTextAndInRangeJumpsOnce) {
    // One past the last index and one below zero, each on a fresh playlist so that no events carry
    // over.
    for (int bad : {3, -1}) {
        PlaylistFixture f;
        try {
            f.playlist->stopAndGoto(bad);
            FAIL() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Index " + std::to_string(bad) + " is out of range. Max index is: 2");
        }
        // A bad index is rejected before any jump is announced.
        EXPECT_TRUE(f.events.empty());
    }
    PlaylistFixture f;
    f.playlist->Play();
    auto first = f.playlist->currentSound();
    // Jumping while playing stops the current clip and starts the new one within the same call,
    // with a single event.
    f.playlist->stopAndGoto(1);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(f.playingName(), "two");
    EXPECT_EQ(f.events, (std::vector<std::string>{"jump 1"}));
    f.h.advanceSeconds(2.1); // the stopped first clip reports nothing
    EXPECT_EQ(f.events, (std::vector<std::string>{"jump 1", "jump 2"}));
}

// What each way of halting leaves: whether the current clip sounds on, whether the playlist
// moves past it, and what resuming does.
TEST(SoundPlaylist, PausingAndStopping) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*halt)(SoundPlaylist&);
        bool clipGoesOn;
    };
    const Case cases[] = {
        {"PausePlaylist(false)", [](SoundPlaylist& p) { p.PausePlaylist(false); }, true},
        {"PausePlaylist(true)", [](SoundPlaylist& p) { p.PausePlaylist(true); }, false},
        {"StopCurrent", [](SoundPlaylist& p) { p.StopCurrent(); }, false},
        {"Stop", [](SoundPlaylist& p) { p.Stop(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaylistFixture f;
        f.playlist->Play();
        // Halfway through the one-second first clip, so every case is halted on index 0.
        f.h.advanceSeconds(0.5);
        c.halt(*f.playlist);
        EXPECT_FALSE(f.playlist->isPlaying());
        EXPECT_EQ(f.playingName(), c.clipGoesOn ? "one" : "");
        // Long enough for the first clip to run out even where it was left sounding. Its end must
        // not move a halted playlist on, so there are no events and the index stays at 0.
        f.h.advanceSeconds(2.0);
        EXPECT_TRUE(f.events.empty());
        EXPECT_EQ(f.playlist->currentSoundIndex(), 0);
        EXPECT_EQ(f.playingName(), "");
    }
    // Paused with its clip: resuming goes on from the paused place and then advances.
    PlaylistFixture f;
    f.playlist->Play();
    f.h.advanceSeconds(0.5);
    f.playlist->PausePlaylist(true);
    EXPECT_EQ(SoundManager::getInstance().getAudibleSounds().size(), 1u); // kept in the playing list
    f.h.advanceSeconds(5.0);
    f.playlist->UnPausePlayList(true);
    // The five paused seconds do not count; the small tolerance allows for the size of a time
    // step.
    EXPECT_NEAR(f.playlist->currentSound()->Position(), 0.5, 0.02);
    // Brings the played time to 1.1 seconds, past the end of the first clip.
    f.h.advanceSeconds(0.6);
    EXPECT_EQ(f.events, (std::vector<std::string>{"jump 1"}));
    EXPECT_EQ(f.playingName(), "two");
}

// A clip the manager refuses (registered with a former manager) is passed over.
TEST(SoundPlaylist, ARefusedClipIsSkipped) {
    SoundFixture f;
    auto stale = SoundManager::getInstance().addSound(SoundFixture::clip("stale", 1), SoundManager::VOICE);
    // Without this play the manager would survive the scene change and the clip would not be
    // refused.
    SoundManager::getInstance().Play(stale);
    f.h.loadScene("B"); // the sound's host goes: a new manager next time
    auto& m = SoundManager::getInstance();
    auto fresh = m.addSound(SoundFixture::clip("fresh", 1), SoundManager::VOICE);
    // The refused clip stands at both ends, to cover skipping at the start and at the finish. Its
    // layer has the same name as one in the new manager, which is not enough for it to be
    // accepted.
    auto playlist = m.createPlaylist({stale, fresh, stale});
    std::vector<int> jumps;
    int completed = 0;
    playlist->PlaylistJump.subscribe([&](SoundPlaylist& p) { jumps.push_back(p.currentSoundIndex()); });
    playlist->PlaylistComplete.subscribe([&](SoundPlaylist&) { ++completed; });
    playlist->Play();
    EXPECT_TRUE(
        f.h.hasLog(LogKind::Warning, "Cannot play stale because its layer is not managed by SoundManager"));
    ASSERT_NE(playlist->currentSound(), nullptr);
    EXPECT_EQ(playlist->currentSound()->Name(), "fresh");
    f.h.advanceSeconds(1.1);
    // Jump 1 comes from skipping the first clip during Play. Jump 2 comes when the fresh clip
    // ends; the last clip is then refused as well, which completes the playlist once.
    EXPECT_EQ(jumps, (std::vector<int>{1, 2}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(playlist->isPlaying());
}

// Played on an object of its owner's choosing; once that object is gone nothing plays.
TEST(SoundPlaylist, PlaysOnItsTargetUntilTheTargetGoes) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto clips = m.addSounds({SoundFixture::clip("a", 1), SoundFixture::clip("b", 1)});
    auto& host = SceneObject::create("host");
    auto playlist = m.createPlaylist(clips, &host);
    playlist->Play();
    ASSERT_NE(playlist->currentSound(), nullptr);
    EXPECT_EQ(playlist->currentSound()->targetObject(), &host);
    // The object goes at once, in the middle of the first clip, with no step needed.
    platform::destroyImmediate(host);
    f.h.advanceSeconds(2.5);
    // Starting again without a target leaves the playlist stopped and with no current sound, and
    // does not fall back to the default object.
    playlist->Play();
    EXPECT_FALSE(playlist->isPlaying());
    EXPECT_EQ(playlist->currentSound(), nullptr);
}
