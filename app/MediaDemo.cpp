/*
 * Builds a scene that plays one movie in a loop, with a chime as a second sound. Buttons, slider
 * and keys all end in the same few controller methods, which act on the player; the player answers
 * through its events, and the status line is rewritten from its state on each update. The builder
 * creates the components and hands the controller pointers to them. The player pointer must be set
 * before start() runs, since start() uses it untested.
 */
#include "MediaDemo.h"

#include "core/Component.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "gfx/Camera.h"
#include "media/AudioClip.h"
#include "media/AudioSource.h"
#include "media/VideoDisplay.h"
#include "media/VideoPlayer.h"
#include "ui/Builders.h"
#include "ui/RectTransform.h"

#include <cstdio>
#include <string>

namespace {

using namespace platform;

// Logged at the start and shown under the controls; keep it in step with the keys handled in
// update().
const char* const KeyHelp = "Space play/pause   Left/Right seek 5 s   Up/Down volume   C chime";

// Cuts off fractions and does not split off hours: 125.9 becomes 125 and gives "2:05", 3725 gives
// "62:05".
std::string clock(double seconds) {
    char text[16];
    int s = int(seconds);
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

// Drives the demo: buttons, slider and keys on the movie, and the chime.
class MediaDemoController : public Component {
public:
    // Filled in by buildMediaDemo. The methods behind the buttons and keys do nothing when the
    // reference they need is empty.
    Ref<VideoPlayer> player;
    Ref<AudioSource> chime;
    Ref<Label> status;
    Ref<Slider> volume;

    void togglePlay() {
        if (!player) return;
        if (player->isPlaying()) player->pause();
        else player->play();
    }
    // The target is not limited here: at 3 s, a step of -5 asks the player for -2.
    void seekBy(double seconds) {
        if (player) player->seek(player->currentTime() + seconds);
    }
    // The slider is set from the volume the player reports back, not from v, so it shows what is
    // really in force. It must be set without notifying: its change event calls this method, which
    // would otherwise call itself again.
    void changeVolume(float v) {
        if (!player) return;
        player->volume(v);
        if (volume) volume->setValueWithoutNotify(player->volume());
    }
    void playChime() {
        if (chime) chime->play();
    }

protected:
    void start() override {
        Console::log(std::string("media_demo keys: ") + KeyHelp);
        // Subscribed before openVideo, so that events raised while the movie opens are not missed.
        // An error is logged and returns early, so a failed movie is not started again.
        player->events.subscribe(this, [this](VideoPlayer& p, VideoEventType type, VideoErrorCode code) {
            if (type == VideoEventType::Error) {
                Console::logWarning(std::string("media_demo: the movie failed: ") + videoErrorCodeName(code));
                return;
            }
            Console::log(std::string("media_demo: ") + videoEventTypeName(type) + " at " + clock(p.currentTime()) +
                         " of " + clock(p.duration()));
            if (type == VideoEventType::FinishedPlaying) p.play(); // round again
        });
        player->openVideo(VideoPathKind::RelativeToStreamingAssets, "intro.mp4", true);
        playChime();
    }

    void update() override {
        if (Input::getKeyDown(KeyCode::Space)) togglePlay();
        if (Input::getKeyDown(KeyCode::LeftArrow)) seekBy(-5);
        if (Input::getKeyDown(KeyCode::RightArrow)) seekBy(5);
        // The player is tested here as well as in changeVolume, because its volume is read before
        // that call is made.
        if (Input::getKeyDown(KeyCode::UpArrow) && player) changeVolume(player->volume() + 0.1f);
        if (Input::getKeyDown(KeyCode::DownArrow) && player) changeVolume(player->volume() - 0.1f);
        if (Input::getKeyDown(KeyCode::C)) playChime();
        if (status && player) {
            // Readiness is asked first, so "opening" is shown until the player is ready, whatever
            // isPlaying says.
            std::string state = !player->isReady() ? "opening" : player->isPlaying() ? "playing" : "paused";
            // Adding 0.5 before the cut to int rounds to the nearest percent: after several 0.1
            // steps a volume of 0.6999 still shows 70, not 69.
            status->text(state + "  " + clock(player->currentTime()) + " / " + clock(player->duration()) +
                         "  volume " + std::to_string(int(player->volume() * 100 + 0.5f)) + "%");
        }
    }
};

} // namespace

void buildMediaDemo(Scene& scene) {
    auto& root = scene.createObject("MediaDemo");
    auto& player = root.addComponent<VideoPlayer>();
    // Set before the slider is made below, which takes its starting value from the player.
    player.volume(0.8f);
    auto& chime = root.addComponent<AudioSource>();
    chime.clip(AudioClip::load("Sounds/chime"));
    chime.volume(0.6f);
    auto& controller = root.addComponent<MediaDemoController>();
    controller.player = &player;
    controller.chime = &chime;

    // A camera for the letterbox only: the screen is 16:9 at every window size.
    auto& camera = scene.createObject("Main Camera").addComponent<Camera>();
    camera.fixedAspect(16.0f / 9.0f);
    camera.backgroundColor(Color::black());

    Canvas& canvas = ui::createCanvas("Canvas");
    SceneObject& ui = canvas.sceneObject();
    auto& screen = ui::createRect(ui, "Screen", {960, 540});
    screen.anchoredPosition({0, 70});
    auto& display = screen.sceneObject().addComponent<VideoDisplay>();
    display.player(&player);

    auto& bar = ui::createRect(ui, "Controls", {1200, 60});
    bar.anchoredPosition({0, -270});
    // Places a control along the bar at height 0. The RectTransform is used untested, so the
    // control's object must have one.
    auto place = [](Component& c, float x) { c.sceneObject().getComponent<RectTransform>()->anchoredPosition({x, 0}); };
    Button& play = ui::createButton(bar.sceneObject(), "Play / Pause");
    place(play, -480);
    // The capture refers to the component itself, not to this function's local name for it, so the
    // handler still works after the function has returned, as long as the component exists.
    play.onClick.subscribe(&controller, [&controller] { controller.togglePlay(); });
    Button& back = ui::createButton(bar.sceneObject(), "-5 s", nullptr, {100, 40});
    place(back, -340);
    back.onClick.subscribe(&controller, [&controller] { controller.seekBy(-5); });
    Button& ahead = ui::createButton(bar.sceneObject(), "+5 s", nullptr, {100, 40});
    place(ahead, -230);
    ahead.onClick.subscribe(&controller, [&controller] { controller.seekBy(5); });
    Slider& volume = ui::createSlider(bar.sceneObject(), 0, 1, player.volume(), {220, 20});
    place(volume, -40);
    volume.onValueChanged.subscribe(&controller, [&controller](float v) { controller.changeVolume(v); });
    controller.volume = &volume;
    Button& clip = ui::createButton(bar.sceneObject(), "Chime", nullptr, {120, 40});
    place(clip, 160);
    clip.onClick.subscribe(&controller, [&controller] { controller.playChime(); });
    // Starts blank; the controller's update() writes the text once it holds the label.
    Label& status = ui::createLabel(bar.sceneObject(), "", nullptr, 20, {360, 40});
    place(status, 420);
    controller.status = &status;
    Label& help = ui::createLabel(ui, KeyHelp, nullptr, 18, {1200, 30});
    help.sceneObject().getComponent<RectTransform>()->anchoredPosition({0, -330});
}
