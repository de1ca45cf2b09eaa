// Cost of SoundManager::Play with a pool of 200 sounds (the clean-up threshold), on the
// simulated audio back-end.

#include "core/SceneObject.h"
#include "media/AudioClip.h"
#include "media/MediaSystem.h"
#include "sound/SoundManager.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

using namespace platform;
using KivUtils::Sound::SoundManager;

namespace {

struct SoundBench {
    Harness h;
    std::unique_ptr<MediaSystem> media;
    SoundBench() {
        if (!MediaSystem::currentOrNull()) {
            MediaSettings settings;
            settings.simulated = true;
            media = std::make_unique<MediaSystem>(settings, &h.scenes());
            h.engine().addSubsystem(*media);
        }
        h.scenes().registerScene("Bench", [](Scene& s) { s.createObject("root"); });
        h.loadScene("Bench");
    }
    ~SoundBench() {
        if (media) h.engine().removeSubsystem(*media);
    }
    static std::shared_ptr<AudioClip> clip(const char* name, double seconds) {
        return AudioClip::fromSamples(name, 1, 8000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000)));
    }
    // 199 long sounds keep playing, so the pool stays at the threshold.
    void fillPool(SoundManager& m) {
        auto music = m.addSound(clip("music", 600));
        for (int i = 0; i < SoundManager::MaxAudioSourceThershold - 1; ++i) m.Play(music);
    }
};

// A new sound each time: the pool reaches 200, so each Play first cleans the idle one up.
void BM_PlayNewWith200Pooled(benchmark::State& state) {
    SoundBench b;
    auto& m = SoundManager::getInstance();
    b.fillPool(m);
    auto beep = m.addSound(SoundBench::clip("beep", 1));
    std::int64_t n = 0;
    for (auto _ : state) {
        auto s = m.Play(beep);
        benchmark::DoNotOptimize(s);
        s->Stop();
        if (++n % 256 == 0) { // let the frame end remove cleaned-up sources
            state.PauseTiming();
            b.h.step();
            state.ResumeTiming();
        }
    }
    state.counters["pooled"] = static_cast<double>(m.pooledCount());
}
BENCHMARK(BM_PlayNewWith200Pooled)->Unit(benchmark::kMicrosecond);

// Replaying the idle pooled instance of a clip: the scan over all 200.
void BM_PlayReuseWith200Pooled(benchmark::State& state) {
    SoundBench b;
    auto& m = SoundManager::getInstance();
    b.fillPool(m);
    auto beep = m.addSound(SoundBench::clip("beep", 1));
    m.Play(beep)->Stop();
    for (auto _ : state) {
        auto s = m.Play(beep, m.DefaultObject(), true);
        benchmark::DoNotOptimize(s);
        s->Stop();
    }
    state.counters["pooled"] = static_cast<double>(m.pooledCount());
}
BENCHMARK(BM_PlayReuseWith200Pooled)->Unit(benchmark::kMicrosecond);

} // namespace
