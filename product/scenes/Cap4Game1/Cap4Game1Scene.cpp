/*
 * Builds the bee's meadow: it instantiates the layout, adds BeeMeadowGame to its root and hands
 * that component the objects it works with. wireBee sets up the bee and the camera that follows
 * it, wireHud the banner, progress bar and score, and makeRows one row of flowers per question.
 * Objects are found by path and a missing one is passed over, so the paths must match the layout.
 */
#include "scenes/Cap4Game1/Cap4Game1Scene.h"

#include "core/Transform.h"
#include "games/ArrowKeyMover.h"
#include "games/BeeMeadowGame.h"
#include "games/GameSounds.h"
#include "games/MeadowQuestions.h"
#include "interface/game/GameCloseButton.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "layout/Prefab.h"
#include "physics/Collider2D.h"
#include "scenes/DebugConfig.h"
#include "ui/Label.h"
#include "ui/TextMesh.h"
#include "visual/BackgroundRepeater.h"
#include "visual/FollowerCam.h"
#include "visual/KIVGrayscale.h"
#include "visual/ObjectSequence.h"
#include "visual/ObjectSequenceNumberDisplay.h"
#include "visual/ScalingBar.h"

using namespace platform;
using KivUtils::Characters::ArrowKeyMover;
using KivUtils::Visual::ObjectSequence;

namespace {

// The meadow's geography, in world units.
constexpr float FIRST_ROW_X = 4;
// Row i stands at 4 + 9 * i: the first at 4, the third at 22.
constexpr float ROW_SPACING = 9;
constexpr float CLOUD_TILE = 17.7778f; // one cloud band, 1280 pixels at 72 a unit
constexpr float CAMERA_MAX_X = 74;     // the hive in view at the end

void wireBee(SceneObject& root, BeeMeadowGame& game) {
    SceneObject* beeObject = bindObject(root, "Bee");
    // Without a bee the camera is not wired either, as it would have nothing to follow.
    if (!beeObject) return;
    auto& bee = beeObject->addComponent<ArrowKeyMover>();
    bee.canMoveLeft = bee.canMoveRight = bee.canMoveUp = bee.canMoveDown = true;
    bee.horizontalSpeed = 4.5f;
    bee.verticalSpeed = 3.8f;
    bee.minX = -7.6f;
    // The right limit set here is the first row's x, so the bee starts out unable to pass that
    // row.
    bee.maxX = FIRST_ROW_X;
    bee.minY = -3.3f;
    bee.maxY = 2.9f;
    // The arrows sit under the camera, so they travel with the view along the meadow.
    bee.leftArrow = bind<Collider2D>(root, "Main Camera/Left");
    bee.rightArrow = bind<Collider2D>(root, "Main Camera/Right");
    bee.upArrow = bind<Collider2D>(root, "Main Camera/Up");
    bee.downArrow = bind<Collider2D>(root, "Main Camera/Down");
    game.bee = &bee;

    if (SceneObject* camera = bindObject(root, "Main Camera")) {
        auto& follow = camera->addComponent<KivUtils::Visual::FollowerCam>();
        follow.target = beeObject;
        // Follows sideways only, and holds x between 0 and 74 so that the view stops at either end
        // of the meadow.
        follow.followOnX = true;
        follow.constrainedOnX = true;
        follow.minX = 0;
        follow.maxX = CAMERA_MAX_X;
        follow.useSmoothFollow = true;
        follow.useOffsetForSmooth = true;
        follow.smoothing = 0.35f;
        follow.updateToUse = KivUtils::Visual::FollowerCam::UpdateType::LateFrame;
    }
}

void wireHud(SceneObject& root, BeeMeadowGame& game) {
    game.questionLabel = bind<Label>(root, "Hud/Banner/Question");
    game.hintLabel = bind<Label>(root, "Hud/Banner/Hint");
    if (SceneObject* fill = bindObject(root, "Hud/Way/Fill")) {
        auto& bar = fill->addComponent<KivUtils::Visual::ScalingBar>();
        bar.scaleType = KivUtils::Visual::ScalingBar::ScaleOn::X;
        game.progress = &bar;
    }
    if (SceneObject* digits = bindObject(root, "Hud/Score/Collected")) {
        auto& display = digits->addComponent<KivUtils::Visual::ObjectSequenceNumberDisplay>();
        // Tens goes in before Units, so numbers runs from the higher digit to the lower.
        for (const char* name : {"Tens", "Units"})
            if (SceneObject* digit = bindObject(*digits, name))
                display.numbers.emplace_back(&digit->addComponent<ObjectSequence>());
        game.collected = &display;
    }
}

void makeRows(SceneObject& root, BeeMeadowGame& game) {
    SceneObject* meadow = bindObject(root, "Meadow");
    if (!meadow) return;
    // Loaded once and instantiated for each question.
    const Template row = prefab(MeadowRowLayout);
    const auto questions = MeadowQuestions::make(BeeMeadowGame::QUESTIONS);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        SceneObject& r = row.instantiate(meadow);
        r.name("Row" + std::to_string(i + 1));
        r.transform().localPosition({FIRST_ROW_X + ROW_SPACING * float(i), 0, 0});
        BeeMeadowGame::Row entry{&r, {}, questions[i]};
        // Stops at the shorter of the two: with four flowers and three answers, the fourth flower
        // keeps its own name and text and is not entered in the row.
        for (std::size_t k = 0; k < r.childCount() && k < questions[i].answers.size(); ++k) {
            SceneObject& flower = r.child(k);
            flower.name("Flower" + std::to_string(k + 1));
            const int value = questions[i].answers[k];
            if (auto* text = flower.getComponentInChildren<TextMesh>(true)) text->text(std::to_string(value));
            // Ready to turn gray when it leaves play; coloured until then.
            flower.addComponent<KivUtils::Visual::KIVGrayscale>()._intensity = 0;
            // The value is stored beside the flower and is the same number that its text shows.
            entry.flowers.push_back({&flower, value, true});
        }
        game.rows.push_back(std::move(entry));
    }
}

} // namespace

void buildCap4Game1Scene(Scene& scene) {
    ensureProductConfig(scene);
    Layout::load(Cap4Game1Layout)->instantiate(nullptr, [](SceneObject& root) {
        auto& game = root.addComponent<BeeMeadowGame>();
        wireBee(root, game);
        wireHud(root, game);
        makeRows(root, game);
        game.hive = bindObject(root, "Hive");
        if (SceneObject* sounds = bindObject(root, "Sounds"))
            game.sounds = &sounds->addComponent<GameSounds>();
        if (SceneObject* clouds = bindObject(root, "Clouds")) {
            auto& drift = clouds->addComponent<KivUtils::Visual::BackgroundRepeater>();
            drift.scrollSpeed = 0.6f;
            // Equals the width of one cloud band, so that the repeat falls on the band's edge.
            drift.tileSizeZ = CLOUD_TILE;
        }
        if (SceneObject* close = bindObject(root, "Main Camera/Close"))
            close->addComponent<KivUtils::Interface::GameCloseButton>();
    });
}

SceneAssets cap4Game1Assets() {
    // The rows are instantiated from code, so their layout is listed beside the scene's own.
    return layoutAssets({Cap4Game1Layout, MeadowRowLayout}).sceneAssets();
}
