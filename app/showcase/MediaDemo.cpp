/*
 * Drives a movie and a sound clip from buttons and a slider, subscribed while the layout is built,
 * and from keys read in each update. Both routes end in the same controller methods, so a key and
 * its button behave alike. Player events are logged, and the end of the movie starts it again; the
 * status label does not follow events but is rewritten every frame from the player's current
 * state.
 */
#include "MediaDemo.h"

#include "core/Component.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "media/AudioSource.h"
#include "media/VideoPlayer.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Slider.h"

#include <cstdio>
#include <string>

namespace {

using namespace platform;

// Cuts off fractions and has no hours: 75.9 gives "1:15" and 3725 gives "62:05". The two-digit
// padding applies to the seconds only.
std::string clock(double seconds) {
    char text[16];
    int s = int(seconds);
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

// Drives the demo: buttons, slider and keys on the movie, and the chime.
class MediaDemoController : public Component {
public:
    Ref<VideoPlayer> player;
    Ref<AudioSource> chime;
    Ref<Label> status;
    Ref<Slider> volume;
    std::string keyHelp;

    void togglePlay() {
        if (!player) return;
        if (player->isPlaying()) player->pause();
        else player->play();
    }
    void seekBy(double seconds) {
        // The sum is passed on without limits of its own: going back 5 from 0:03 asks the player
        // for −2.
        if (player) player->seek(player->currentTime() + seconds);
    }
    void changeVolume(float v) {
        if (!player) return;
        player->volume(v);
        // The slider takes the value read back from the player, not `v`, so it shows what the
        // player really uses. It is set without notifying because the slider's own change event
        // calls this method, which would then call itself again.
        if (volume) volume->setValueWithoutNotify(player->volume());
    }
    void playChime() {
        if (chime) chime->play();
    }

protected:
    void start() override {
        // Logged before the player is tested, so the keys are listed even when the layout has no
        // movie.
        Console::log("media_demo keys: " + keyHelp);
        if (!player) return; // the layout lacks it: already reported
        player->events.subscribe(this, [this](VideoPlayer& p, VideoEventType type, VideoErrorCode code) {
            // An error returns early: it is logged as a warning, and the restart below is not
            // tried.
            if (type == VideoEventType::Error) {
                Console::logWarning(std::string("media_demo: the movie failed: ") + videoErrorCodeName(code));
                return;
            }
            Console::log(std::string("media_demo: ") + videoEventTypeName(type) + " at " + clock(p.currentTime()) +
                         " of " + clock(p.duration()));
            if (type == VideoEventType::FinishedPlaying) p.play(); // round again
        });
        // Opened after subscribing, so that events raised during the opening reach the handler
        // too.
        player->openVideo(VideoPathKind::RelativeToStreamingAssets, "intro.mp4", true);
        playChime();
    }

    void update() override {
        if (Input::getKeyDown(KeyCode::Space)) togglePlay();
        if (Input::getKeyDown(KeyCode::LeftArrow)) seekBy(-5);
        if (Input::getKeyDown(KeyCode::RightArrow)) seekBy(5);
        // The player is tested here as well as in changeVolume, because its volume is read to work
        // out the argument.
        if (Input::getKeyDown(KeyCode::UpArrow) && player) changeVolume(player->volume() + 0.1f);
        if (Input::getKeyDown(KeyCode::DownArrow) && player) changeVolume(player->volume() - 0.1f);
        if (Input::getKeyDown(KeyCode::C)) playChime();
        if (status && player) {
            std::string state = !player->isReady() ? "opening" : player->isPlaying() ? "playing" : "paused";
            // Adding 0.5 before the cut to int rounds to the nearest percent: 0.456 becomes 46.1
            // and shows as 46%.
            status->text(state + "  " + clock(player->currentTime()) + " / " + clock(player->duration()) +
                         "  volume " + std::to_string(int(player->volume() * 100 + 0.5f)) + "%");
        }
    }
};

} // namespace

void buildMediaDemo(Scene&) {
    Layout::load(MediaDemoLayout)->instantiate(nullptr, [](SceneObject& root) {
        auto& controller = root.addComponent<MediaDemoController>();
        controller.player = bind<VideoPlayer>(root, "");
        controller.chime = bind<AudioSource>(root, "");
        controller.status = bind<Label>(root, "Canvas/Controls/Status");
        controller.volume = bind<Slider>(root, "Canvas/Controls/Volume");
        // The logged key list is the help label's own text, so the two cannot disagree.
        if (auto* help = bind<Label>(root, "Canvas/Help")) controller.keyHelp = help->text();
        // The actions are plain function pointers, so the lambdas passed in can capture nothing
        // and receive the controller as an argument. Each handler keeps its own copy of the
        // pointer, since this helper's parameters end with the call.
        auto click = [&](const char* path, void (*action)(MediaDemoController&)) {
            if (auto* button = bind<Button>(root, path))
                button->onClick.subscribe(&controller, [&controller, action] { action(controller); });
        };
        click("Canvas/Controls/Play", [](MediaDemoController& c) { c.togglePlay(); });
        click("Canvas/Controls/Back", [](MediaDemoController& c) { c.seekBy(-5); });
        click("Canvas/Controls/Ahead", [](MediaDemoController& c) { c.seekBy(5); });
        click("Canvas/Controls/Chime", [](MediaDemoController& c) { c.playChime(); });
        // Dragging the slider lands in changeVolume, which sets the same slider again without a
        // new event.
        if (Slider* volume = controller.volume.get())
            volume->onValueChanged.subscribe(&controller, [&controller](float v) { controller.changeVolume(v); });
    });
}

SceneAssets mediaDemoAssets() { return layoutAssets({MediaDemoLayout}).sceneAssets(); }
