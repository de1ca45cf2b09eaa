/*
 * Builds the engine, media system and start scene that sound tests run on, and hands out silent
 * clips of a chosen length. A media system is made only when none is current, and only that one is
 * unregistered at the end.
 */
#pragma once
// A harness with the simulated audio back-end and a scene to play in.

#include "core/SceneObject.h"
#include "media/AudioClip.h"
#include "media/MediaSystem.h"
#include "sound/SoundManager.h"
#include "testing/Harness.h"

#include <memory>

struct SoundFixture {
    platform::Harness h;
    std::unique_ptr<platform::MediaSystem> ownMedia;

    SoundFixture() {
        if (!platform::MediaSystem::currentOrNull()) {
            platform::MediaSettings settings;
            settings.simulated = true;
            ownMedia = std::make_unique<platform::MediaSystem>(settings, &h.scenes());
            h.engine().addSubsystem(*ownMedia);
        }
        h.scenes().registerScene("A", [](platform::Scene& s) { s.createObject("root"); });
        h.scenes().registerScene("B", [](platform::Scene& s) { s.createObject("other"); });
        h.loadScene("A");
    }
    ~SoundFixture() {
        // This runs before the members are destroyed, so the engine lets go of the media system
        // while both still exist.
        if (ownMedia) h.engine().removeSubsystem(*ownMedia);
    }

    // A silent clip of that many seconds.
    static std::shared_ptr<platform::AudioClip> clip(const char* name, double seconds = 1.0) {
        // A low rate keeps clips small: 0.1 seconds needs 100 samples, each zero-initialised.
        const int rate = 1000;
        return platform::AudioClip::fromSamples(name, 1, rate,
                                                std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate)));
    }
};
