#pragma once
// The song screen's help: its button says, clip after clip, how the controls work, and each
// control grows and shrinks gently while it is being named. The song pauses while the help
// speaks and goes on afterwards when it was playing; pressing the song's Play stops the help.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "events/MouseEventType.h"

#include <memory>
#include <string>
#include <vector>

namespace KivUtils::Interface {
class AudioPlayer;
}
namespace KivUtils::Sound {
class SoundPlaylist;
}

class SongHelp : public platform::Component {
public:
    static constexpr const char* CLIPS = "Voices/Songs/Help";

    // One step per clip Help1, Help2, ...: the control shown while it is said.
    struct Step {
        std::string clip;
        platform::Ref<platform::SceneObject> control;
    };

    platform::Ref<KivUtils::Interface::AudioPlayer> player;
    platform::Ref<platform::SceneObject> helpButton;
    std::vector<Step> steps;

    bool speaking() const;
    // The control being named, or none.
    platform::SceneObject* shown() const { return _shown.get(); }
    void toggle(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void show(int step);
    void finish(bool resumeSong);

    std::shared_ptr<KivUtils::Sound::SoundPlaylist> _playlist;
    std::vector<int> _stepOfClip; // the step of each playlist clip (missing clips are left out)
    platform::Ref<platform::SceneObject> _shown;
    bool _songWasPlaying = false;
};
