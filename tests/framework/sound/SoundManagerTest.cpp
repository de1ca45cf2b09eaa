/*
 * Checks how sounds are registered on layers, played, reused, paused, stopped and dropped, and how
 * they fare when the scene changes. A clip gets its layer through addSound, Play then returns an
 * instance of it, and that instance's volume is the clip's relative volume times the layer's. Time
 * moves only when a test advances the harness, so anything that depends on a clip running out is
 * checked after such a call. Tests that use the manager create the fixture first, because the
 * manager puts its default object in the loaded scene.
 */
#include "SoundFixture.h"

#include "media/AudioMixerGroup.h"
#include "media/AudioSource.h"
#include "sound/SoundManagerEventProccessor.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace KivUtils::Sound;

TEST(SoundManager, NewManagerHasTheThreeLayersAndSfxIsTheDefault) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto layers = m.getLayers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->Name(), "BACKGROUND");
    EXPECT_EQ(layers[1]->Name(), "VOICE");
    EXPECT_EQ(layers[2]->Name(), "SFX");
    for (auto& l : layers) EXPECT_EQ(l->Volume(), 1.0f);
    // No layer is named here, so the clip must land on SFX.
    auto clip = m.addSound(SoundFixture::clip("beep"));
    EXPECT_EQ(clip->ParentLayer()->Name(), "SFX");
    EXPECT_TRUE(m.getLayerByName("SFX")->hasSound("beep"));
    ASSERT_NE(SceneObject::find("DEFAULT_SOUND_PLAYER"), nullptr);
    // The exact text matters as well as the type, hence the catch block; FAIL covers the case
    // where nothing is thrown.
    try {
        m.addLayer("SFX");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Layer names should be unique, layer with name SFX already exists.");
    }
    // An unknown layer name throws instead of creating the layer, while an empty list is accepted
    // and gives an empty result.
    EXPECT_THROW(m.addSound(SoundFixture::clip("x"), "MUSIC"), std::invalid_argument);
    EXPECT_TRUE(m.addSounds({}).empty());
}

// A layer works without a manager, so no fixture is needed. 1.7 becomes 1 and -0.2 becomes 0; the
// third call leaves the value at 0 yet still fires, so a subscriber cannot take the event as proof
// of a change.
TEST(SoundManager, LayerVolumeIsClampedAndAlwaysAnnounced) {
    SoundLayer layer("L");
    std::vector<float> seen;
    layer.VolumeChangedEvent.subscribe([&](float v) { seen.push_back(v); });
    layer.Volume(1.7f);
    layer.Volume(-0.2f);
    layer.Volume(0.0f);
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(layer.Volume(), 0.0f);
}

TEST(SoundManager, SoundFollowsItsLayerUnlessToldNot) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto sfx = m.getLayerByName("SFX");
    // Both instances start at 0.8 * 0.5 = 0.4.
    sfx->Volume(0.8f);
    auto clip = m.addSound(SoundFixture::clip("beep", 5));
    clip->RelativeVolume(0.5f);
    auto follows = m.Play(clip);
    auto fixed = m.Play(clip);
    ASSERT_TRUE(follows && fixed);
    EXPECT_FLOAT_EQ(follows->ActualVolume(), 0.4f);
    // Switched off before the layer changes, so this instance stays at 0.4 while the other is
    // recomputed as 0.5 * 0.5 = 0.25.
    fixed->UpdateVolumeFromLayer(false);
    sfx->Volume(0.5f);
    EXPECT_FLOAT_EQ(follows->ActualVolume(), 0.25f);
    EXPECT_FLOAT_EQ(fixed->ActualVolume(), 0.4f);
    // A volume set directly on the instance stands as given, although layer and clip together
    // would still make 0.25.
    follows->ActualVolume(0.9f);
    EXPECT_FLOAT_EQ(follows->ActualVolume(), 0.9f);
    clip->RelativeVolume(3.0f);
    EXPECT_EQ(clip->RelativeVolume(), 1.0f);
}

TEST(SoundManager, ReuseReplaysTheLastIdleInstanceOnItsOwnObject) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto clip = m.addSound(SoundFixture::clip("beep", 1));
    auto& elsewhere = SceneObject::create("elsewhere");
    auto first = m.Play(clip);
    auto second = m.Play(clip);
    // Both one-second clips have run out by now; the instances are idle but still pooled, which is
    // what makes reuse possible.
    f.h.advanceSeconds(1.5);
    ASSERT_FALSE(first->isPlaying());
    ASSERT_FALSE(second->isPlaying());
    // The last argument asks for reuse. The newest idle instance is chosen, and it keeps its own
    // object, so the requested one is ignored.
    auto again = m.Play(clip, &elsewhere, true);
    EXPECT_EQ(again, second);
    EXPECT_EQ(again->targetObject(), m.DefaultObject());
    EXPECT_TRUE(again->isPlaying());
    // `first` is idle too, so it is taken next; with none idle a new one plays on playOn.
    EXPECT_EQ(m.Play(clip, &elsewhere, true), first);
    auto fresh = m.Play(clip, &elsewhere, true);
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, second);
    EXPECT_EQ(fresh->targetObject(), &elsewhere);
    // Two plain plays and one fresh instance; the two reuses added nothing.
    EXPECT_EQ(m.pooledCount(), 3u);
}

TEST(SoundManager, AFullPoolOfIdleSoundsIsEmptiedBeforeTheNextPlay) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto clip = m.addSound(SoundFixture::clip("tick", 0.1));
    // Without reuse each call adds an instance, which fills the pool to its threshold of 200
    // before time has moved.
    for (int i = 0; i < SoundManager::MaxAudioSourceThershold; ++i) m.Play(clip);
    EXPECT_EQ(m.pooledCount(), 200u);
    f.h.advanceSeconds(0.5);
    EXPECT_TRUE(m.getAudibleSounds().empty());
    // This call meets a full pool whose sounds have all ended. The 200 idle instances are dropped
    // and the new one added, leaving a count of 1.
    auto s = m.Play(clip);
    EXPECT_EQ(m.pooledCount(), 1u);
    EXPECT_TRUE(s->isPlaying());
}

TEST(SoundManager, CompletionIsReportedOnlyForNonLoopingSoundsThatEnd) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto clip = m.addSound(SoundFixture::clip("beep", 1));
    auto ends = m.Play(clip);
    auto loops = m.Play(clip);
    auto stopped = m.Play(clip);
    // Looping is set on an instance that is already playing and must still take effect.
    loops->loop(true);
    int endsDone = 0, loopsDone = 0, stoppedDone = 0;
    ends->SoundComplete.subscribe([&](AudibleSound&) { ++endsDone; });
    loops->SoundComplete.subscribe([&](AudibleSound&) { ++loopsDone; });
    stopped->SoundComplete.subscribe([&](AudibleSound&) { ++stoppedDone; });
    // Stopping takes the instance off the audible list at once, without a time step, so two of the
    // three remain.
    stopped->Stop();
    EXPECT_EQ(m.getAudibleSounds().size(), 2u);
    f.h.advanceSeconds(0.5);
    EXPECT_EQ(endsDone, 0);
    // At 3.5 seconds in total the looping clip has passed its end three times, and none of those
    // passes may count as a completion.
    f.h.advanceSeconds(3.0);
    EXPECT_EQ(endsDone, 1);
    EXPECT_EQ(loopsDone, 0);
    EXPECT_EQ(stoppedDone, 0);
    EXPECT_TRUE(loops->isPlaying());
    EXPECT_EQ(m.getAudibleSounds(), (std::vector<std::shared_ptr<AudibleSound>>{loops}));
}

TEST(SoundManager, PositionPastTheEndClampsAndCompletesAtOnce) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto s = m.Play(m.addSound(SoundFixture::clip("long", 10)));
    int done = 0;
    s->SoundComplete.subscribe([&](AudibleSound&) { ++done; });
    // The position is held to the clip's ten seconds. Completion then needs only a couple of
    // steps, not the time the clip would have taken.
    s->Position(99);
    EXPECT_LE(s->Position(), 10.0);
    f.h.step(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m.IsPlaying(s->Sound()));
}

TEST(SoundManager, PauseAndResume) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto clip = m.addSound(SoundFixture::clip("song", 2));
    auto s = m.Play(clip);
    int done = 0;
    s->SoundComplete.subscribe([&](AudibleSound&) { ++done; });
    f.h.advanceSeconds(1.0);
    // With true the sound leaves the audible list while paused; Pause(false), used in a later
    // test, keeps it listed.
    s->Pause(true);
    EXPECT_TRUE(m.getAudibleSounds().empty());
    // Far longer than the one second left to play, so a completion timed without regard to the
    // pause would show up here.
    f.h.advanceSeconds(5.0);
    EXPECT_EQ(done, 0);
    s->Play();
    EXPECT_TRUE(m.IsPlaying(clip));
    // Played time is now 1.5 of 2 seconds. The next advance brings it to 2.5, past the end.
    f.h.advanceSeconds(0.5);
    EXPECT_EQ(done, 0);
    f.h.advanceSeconds(1.0);
    EXPECT_EQ(done, 1);
}

TEST(SoundManager, RefusalsAndTheirMessages) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto clip = m.addSound(SoundFixture::clip("beep"));
    // A refused play returns null and logs a warning instead of throwing. The message gives the
    // clip name, a comma and the object name, and whichever is missing is left blank.
    EXPECT_EQ(m.Play(nullptr), nullptr);
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "Invalid parameters:,DEFAULT_SOUND_PLAYER"));
    EXPECT_EQ(m.Play(clip, Ref<SceneObject>(), false), nullptr);
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "Invalid parameters:beep,"));

    // Built directly and not through addSound, so it has no layer. Playing it through the manager
    // or on the clip itself gives null.
    auto loose = std::make_shared<SoundClip>(SoundFixture::clip("loose"));
    EXPECT_EQ(m.Play(loose), nullptr);
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "Cannot play loose because it's not on a layer!"));
    EXPECT_EQ(loose->Play(), nullptr);

    auto s = m.Play(clip);
    // Cleaning up takes the source away. Reading the loop flag then gives false, and setting it
    // logs an error but does not throw.
    s->CleanUp();
    EXPECT_FALSE(s->loop());
    s->loop(true);
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "Cannot set loop, source does not yet exist. (Call play first)"));
}

TEST(SoundManager, ConstructionOnAVanishedTargetFails) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto clip = m.addSound(SoundFixture::clip("beep"));
    auto& gone = SceneObject::create("gone");
    Ref<SceneObject> ref(gone);
    // Created directly, bypassing the manager's Play, to show that a live target gives the sound
    // its processor.
    auto s = AudibleSound::create(clip, ref);
    ASSERT_TRUE(s->hasProcessor());
    destroy(gone);
    // The step lets the destruction go through before the reference is tested.
    f.h.step(1);
    EXPECT_FALSE(ref);
    // Creation on a dead target still returns an object, so callers cannot detect the failure by a
    // null check. It is logged here and again when the sound is told to play.
    auto late = AudibleSound::create(clip, ref);
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "Sound contruction failed!"));
    late->Play();
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "Dew to construcor failure sound cannot play!"));
    EXPECT_FALSE(late->isPlaying());
}

TEST(SoundManager, SceneChangeRebuildsTheManagerOnlyAfterASoundPlayedThere) {
    SoundFixture f;
    int created = 0;
    SoundManager::OnSoundManagerCreated().subscribe([&](SoundManager&) { ++created; });
    auto* first = &SoundManager::getInstance();
    // A weak pointer, so that the test does not itself keep the old manager alive and hide whether
    // it was released.
    std::weak_ptr<SoundManager> firstWeak = SoundManager::instance();
    EXPECT_EQ(created, 1);

    // No sound played: the default object is simply made again.
    f.h.loadScene("B");
    // The default object went with the old scene and comes back only when getInstance is called,
    // on the same manager and without a second created event.
    EXPECT_EQ(SceneObject::find("DEFAULT_SOUND_PLAYER"), nullptr);
    EXPECT_EQ(&SoundManager::getInstance(), first);
    EXPECT_NE(SceneObject::find("DEFAULT_SOUND_PLAYER"), nullptr);
    EXPECT_EQ(created, 1);

    auto clip = first->addSound(SoundFixture::clip("beep"));
    // This play is what makes the difference: after it, the next scene load discards the manager.
    first->Play(clip);
    f.h.loadScene("A");
    EXPECT_EQ(SoundManager::instance(), nullptr);
    EXPECT_TRUE(firstWeak.expired());
    auto& second = SoundManager::getInstance();
    EXPECT_EQ(created, 2);
    // The clip still belongs to a layer of the former manager, so the new one refuses it until it
    // is registered again.
    EXPECT_EQ(second.Play(clip), nullptr);
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning,
                           "Cannot play beep because its layer is not managed by SoundManager, returning null."));
}

TEST(SoundManager, QueriesStopAllAndMixerRouting) {
    SoundFixture f;
    auto mixer = AudioMixerGroup::create("Master");
    // Set before anything plays, so the source made for a sound is routed to this group.
    SoundManager::setMixer(mixer);
    auto& m = SoundManager::getInstance();
    auto beep = m.addSound(SoundFixture::clip("beep", 3));
    auto voice = m.addSound(SoundFixture::clip("hello", 3), SoundManager::VOICE);
    auto a = m.Play(beep);
    m.Play(beep);
    m.Play(voice);
    EXPECT_EQ(m.getAudibleSoundByName("beep").size(), 2u);
    // Sounds can be looked up by layer name or by the layer itself.
    EXPECT_EQ(m.getAudibleSoundsByLayer("VOICE").size(), 1u);
    EXPECT_EQ(m.getAudibleSoundsByLayer(m.getLayerByName("SFX")).size(), 2u);
    auto* src = m.DefaultObject()->getComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->outputAudioMixerGroup(), mixer);
    EXPECT_TRUE(m.IsPlaying(voice));
    m.StopAll();
    EXPECT_TRUE(m.getAudibleSounds().empty());
    EXPECT_FALSE(m.IsPlaying(beep));
    EXPECT_FALSE(a->isPlaying());
}

TEST(SoundManager, MovingAClipBetweenLayers) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto clip = m.addSound(SoundFixture::clip("beep"));
    auto voice = m.getLayerByName(SoundManager::VOICE);
    // One assignment updates both sides: the clip leaves the SFX list and enters the VOICE list
    // exactly once.
    clip->ParentLayer(voice);
    EXPECT_FALSE(m.getLayerByName(SoundManager::SFX)->hasSound(clip));
    EXPECT_TRUE(voice->hasSound(clip));
    EXPECT_EQ(voice->getSoundList().size(), 1u);
    EXPECT_TRUE(voice->isActive());
    EXPECT_FALSE(SoundLayer("other").isActive());
}

namespace {
// An empty component, needed only because a routine has to be started on one.
class Host : public Component {};
} // namespace

TEST(SoundManager, PlayWithDelayWaitsThenPlaysOnTheTarget) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto clip = m.addSound(SoundFixture::clip("beep", 2));
    auto& target = SceneObject::create("target");
    auto& host = target.addComponent<Host>();
    // PlayWithDelay returns a routine that does its waiting once started. At 0.25 seconds the 0.5
    // delay is still running; at 0.75 the two-second clip is sounding.
    host.startRoutine(SoundManager::PlayWithDelay(clip, Ref<SceneObject>(target), 0.5));
    f.h.advanceSeconds(0.25);
    EXPECT_TRUE(m.getAudibleSounds().empty());
    f.h.advanceSeconds(0.5);
    ASSERT_EQ(m.getAudibleSounds().size(), 1u);
    EXPECT_EQ(m.getAudibleSounds()[0]->targetObject(), &target);
}

TEST(SoundManager, ACleanedUpSoundLeavesThePoolAtOnceAndThePlayingListAtTheNextLayerChange) {
    SoundFixture f;
    auto& m = SoundManager::getInstance();
    auto clip = m.addSound(SoundFixture::clip("beep", 3));
    auto s = m.Play(clip);
    s->Pause(false); // still listed as playing, but its source is idle
    // The idle source is released and the pool emptied, but the playing list still counts the
    // sound.
    m.CleanUp();
    EXPECT_EQ(m.pooledCount(), 0u);
    EXPECT_FALSE(s->hasSource());
    EXPECT_EQ(m.getAudibleSounds().size(), 1u);
    // The layer change is what clears the stale entry, and the sound's subscription to the layer
    // goes with it.
    m.getLayerByName(SoundManager::SFX)->Volume(0.5f);
    EXPECT_TRUE(m.getAudibleSounds().empty());
    EXPECT_EQ(m.getLayerByName(SoundManager::SFX)->VolumeChangedEvent.size(), 0u);
    // Playing it again makes a new source at the current volume.
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Layer 0.5 times the clip's default relative volume of 1.
    EXPECT_FLOAT_EQ(s->ActualVolume(), 0.5f);
}
