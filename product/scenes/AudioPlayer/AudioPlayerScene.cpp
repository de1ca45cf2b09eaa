/*
 * Builds the song screen by instantiating its layout and attaching the components that run it.
 * AudioPlayer gets the buttons, sliders and labels found by path; SongHelp and SongKeys are added
 * to the same root and point at that player, so the button bar, the space key and the spoken help
 * act on one song. When no settings exist yet, a separate object supplies them on awake.
 */
#include "scenes/AudioPlayer/AudioPlayerScene.h"

#include "core/Input.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "interface/AudioPlayer.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "scenes/AudioPlayer/SongHelp.h"
#include "scenes/DebugConfig.h"
#include "scenes/SceneNames.h"
#include "ui/Button.h"
#include "ui/EscapeTo.h"
#include "ui/Label.h"
#include "ui/PlayerSliders.h"
#include "ui/Slider.h"
#include "ui/SpriteKeyFocus.h"
#include "visual/ObjectSequence.h"

#include <string>

using namespace platform;
using KivUtils::Interface::AudioPlayer;

namespace {

// Space plays and pauses the song, like the buttons it shows.
class SongKeys : public Component {
public:
    Ref<AudioPlayer> player;

protected:
    // Asks songPlaying at each press instead of keeping a state of its own, so the key stays in
    // step when a button or the help has paused the song.
    void update() override {
        AudioPlayer* p = player.get();
        if (!p || !Input::getKeyDown(KeyCode::Space)) return;
        if (p->songPlaying())
            p->Pause();
        else
            p->Play();
    }
};

// Opened on its own (not after the start-up): the settings the start-up would have set, once
// the product configuration made beside it is awake.
class StandaloneSettings : public Component {
protected:
    // Asks again, since the settings may have been set between the building of the scene and this
    // call.
    void awake() override {
        if (!KivUtils::Data::SettingsFactory::Settings())
            KivUtils::Data::SettingsFactory::SetSettingsReference(
                &KivUtils::Interface::Data::SaveDataManager::getInstance());
    }
};

} // namespace

void buildAudioPlayerScene(Scene& scene) {
    // Comes before the StandaloneSettings object, which relies on the configuration made here.
    ensureProductConfig(scene);
    if (!KivUtils::Data::SettingsFactory::Settings())
        scene.createObject("StandaloneSettings").addComponent<StandaloneSettings>();
    Layout::load(AudioPlayerLayout)->instantiate(nullptr, [](SceneObject& root) {
        const int index = AudioPlayer::globalIndex();
        if (auto* title = bind<Label>(root, "Canvas/Title"))
            title->text("Cântecul capitolului " + std::to_string(index));
        auto& player = root.addComponent<AudioPlayer>();
        player.backBtn = bindObject(root, "Back");
        if (SceneObject* pictures = bindObject(root, "Canvas/Pictures"))
            player.image = &pictures->addComponent<KivUtils::Visual::ObjectSequence>();
        player.missingSong = bindObject(root, "Canvas/MissingSong");
        const ControlBar bar = bindControlBar(root, AudioPlayerLayout);
        player.playButton = bar.play;
        player.pauseButton = bar.pause;
        player.stopButton = bar.stop;
        player.seekBar = bar.seekBar;
        player.volume = bar.volume;
        player.timeLabel = bind<Label>(root, "Canvas/ButtonFrame/Time");

        auto& help = root.addComponent<SongHelp>();
        help.player = &player;
        help.helpButton = bindObject(root, "Help");
        // The order matches the clips: Help1 is said for Play, Help2 for Stop, Help3 for SeekBar
        // and Help4 for Volume.
        const char* named[] = {"Canvas/ButtonFrame/Play", "Canvas/ButtonFrame/Stop",
                               "Canvas/ButtonFrame/SeekBar", "Canvas/ButtonFrame/Volume"};
        for (std::size_t i = 0; i < std::size(named); ++i)
            help.steps.push_back({SongHelp::CLIPS + std::to_string(i + 1), bindObject(root, named[i])});

        root.addComponent<SongKeys>().player = &player;
        auto& keys = root.addComponent<SpriteKeyFocus>();
        keys.targets = {bindObject(root, "Back"), bindObject(root, "Help")};
        root.addComponent<EscapeTo>(SceneNames::InterfaceCapitol);
    });
}

SceneAssets audioPlayerSceneAssets() {
    LayoutAssets assets = layoutAssets({AudioPlayerLayout});
    // The slider pictures are added to those collected from the layout, so that the scene's assets
    // include them as well.
    for (auto& picture : playerSliderPictures())
        assets.pictures.push_back(std::move(picture));
    return assets.sceneAssets();
}
