// A fixed-step run mixes its sound by the frame clock: play positions follow the frames,
// however much faster than real time they go (replays and screenshots rely on it).

#include "TempDir.h"
#include "core/SceneObject.h"
#include "core/StaticResets.h"
#include "media/AudioClip.h"
#include "media/AudioSource.h"
#include "media/MediaSystem.h"
#include "runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace platform;

namespace {
const bool nullAudioDevice = (setenv("ALSOFT_DRIVERS", "null", 0), true);
}

TEST(FrameClockedAudio, PositionsFollowTheFramesOfAFixedStepRun) {
    ASSERT_TRUE(nullAudioDevice);
    testsupport::TempDir dir;
    RuntimeOptions o;
    o.headless = true;
    o.fixedStep = true;
    o.width = 16;
    o.height = 8;
    o.dataDir = dir.path() / "data";
    o.assetsDir = KIV_SOURCE_DIR "/assets";
    {
        Runtime rt(o);
        ASSERT_FALSE(MediaSystem::current().audioSimulated());
        EXPECT_NE(MediaSystem::current().audioBackendName().find("frame clock"), std::string::npos);
        rt.scenes().registerScene("speaker", [](Scene& s) { s.createObject("Speaker"); });
        rt.scenes().loadScene("speaker");
        rt.run({.frames = 1});
        auto clip = AudioClip::fromSamples("tone", 1, 22050, std::vector<std::int16_t>(22050 * 4, 1000));
        auto& source = SceneObject::find("Speaker")->addComponent<AudioSource>();
        source.clip(clip);
        source.play();
        rt.run({.frames = 90}); // 1.5 s in a blink
        EXPECT_NEAR(source.time(), 1.5, 0.05);
        source.pause();
        rt.run({.frames = 60});
        EXPECT_NEAR(source.time(), 1.5, 0.05);
        source.play();
        rt.run({.frames = 180}); // past the end
        EXPECT_FALSE(source.isPlaying());
    }
    StaticResets::runAll();
}
