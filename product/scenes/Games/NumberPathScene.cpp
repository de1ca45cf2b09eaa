/*
 * Assembles the ladybug game on its layout's root. Each piece found by name gets its component,
 * and the game receives references to the board, the walker, the prompt, the lives, the sounds and
 * the key focus. A board, walker, lives, sounds or close object missing from the layout is
 * skipped.
 */
#include "scenes/Games/NumberPathScene.h"

#include "games/GameSounds.h"
#include "games/GridConstrucor.h"
#include "games/NumberPathGame.h"
#include "interface/game/GameCloseButton.h"
#include "interface/game/LifeHUD.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "layout/Prefab.h"
#include "scenes/DebugConfig.h"
#include "ui/SpriteKeyFocus.h"

using namespace platform;
using KivUtils::GameUtil::GridConstrucor;
using KivUtils::GameUtil::LifeHUD;
using KivUtils::Interface::GameCloseButton;

void buildNumberPathScene(Scene& scene) {
    ensureProductConfig(scene);
    Layout::load(NumberPathScene)->instantiate(nullptr, [](SceneObject& root) {
        auto& game = root.addComponent<NumberPathGame>();
        if (SceneObject* board = bindObject(root, "Board")) {
            auto& grid = board->addComponent<GridConstrucor>();
            // Four rows of six columns make a board of 24 cells, each made from the template
            // below.
            grid.rows = 4;
            grid.cols = 6;
            grid.CellTemplate = prefab(NumberCellLayout);
            game.board = board;
        }
        if (SceneObject* walker = bindObject(root, "Ladybug")) game.walker = walker;
        game.prompt = bind<TextMesh>(root, "Prompt");
        if (SceneObject* lives = bindObject(root, "Lives")) {
            auto& hud = lives->addComponent<LifeHUD>();
            // These paths start at the root, not at the Lives object, hence the leading "Lives/".
            // Hearts are appended in the order 1, 2, 3.
            for (const char* heart : {"Lives/Heart1/Full", "Lives/Heart2/Full", "Lives/Heart3/Full"})
                hud.hearts.emplace_back(bind<SpriteRenderer>(root, heart));
            game.lives = &hud;
        }
        if (SceneObject* sounds = bindObject(root, "Sounds")) game.sounds = &sounds->addComponent<GameSounds>();
        if (SceneObject* close = bindObject(root, "Close")) close->addComponent<GameCloseButton>();
        // No targets are set here; the game gets the component itself.
        game.keys = &root.addComponent<SpriteKeyFocus>();
    });
}

// The cell layout is named as well because the code above, not the scene's layout, picks it.
SceneAssets numberPathSceneAssets() { return layoutAssets({NumberPathScene, NumberCellLayout}).sceneAssets(); }
