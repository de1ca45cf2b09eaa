/*
 * Turns the last score into a star count and shows it as filled stars, a title with a message, and
 * a sound. buildOutroScene binds the layout's objects into GameControl and OutroStars;
 * OutroStars::start then reads the score once and fills everything in. Key focus works on the same
 * two buttons as GameControl, so these are bound before the focus targets are listed.
 */
#include "scenes/Outro/OutroScene.h"

#include "games/GameSounds.h"
#include "interface/game/GameControl.h"
#include "interface/game/StarsScoreHelper.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "scenes/DebugConfig.h"
#include "scenes/SceneNames.h"
#include "ui/EscapeTo.h"
#include "ui/SpriteKeyFocus.h"
#include "ui/TextMesh.h"

using namespace platform;
using KivUtils::Interface::GameControl;
using KivUtils::Interface::StarsScoreHelper;

// Counts outside 1 to 3 share the default text, so the result is never null.
const char* OutroStars::titleFor(int stars) {
    switch (stars) {
    case 3: return "Excelent!";
    case 2: return "Foarte bine!";
    case 1: return "Bine!";
    default: return "Mai încearcă!";
    }
}

// Keep these cases in step with titleFor: start passes the same count to both.
const char* OutroStars::messageFor(int stars) {
    switch (stars) {
    case 3: return "Ai câștigat toate cele trei stele!";
    case 2: return "Ai câștigat două stele.";
    case 1: return "Ai câștigat o stea.";
    default: return "Data viitoare vei reuși. Mai joacă o dată!";
    }
}

void OutroStars::start() {
    const int won = StarsScoreHelper::starsFor(static_cast<float>(StarsScoreHelper::GetScore()));
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        // With won = 2, indexes 0 and 1 are full and index 2 is empty.
        const bool full = static_cast<int>(i) < won;
        // Both pictures are set, so their active state in the layout file does not matter.
        if (auto* f = stars[i]->findChild("Full")) f->setActive(full);
        if (auto* e = stars[i]->findChild("Empty")) e->setActive(!full);
    }
    if (title)
        if (auto* t = title->getComponent<TextMesh>()) t->text(titleFor(won));
    if (message)
        if (auto* m = message->getComponent<TextMesh>()) m->text(messageFor(won));
    // One star is enough for "Win".
    if (sounds) sounds->play(won > 0 ? "Win" : "Again");
}

void buildOutroScene(Scene& scene) {
    ensureProductConfig(scene);
    Layout::load(OutroLayout)->instantiate(nullptr, [](SceneObject& root) {
        auto& control = root.addComponent<GameControl>();
        control.restartButton = bindObject(root, "Restart");
        control.continueButton = bindObject(root, "Continue");
        auto& outro = root.addComponent<OutroStars>();
        // Without a Sounds object the reference stays empty and start plays nothing.
        if (SceneObject* sounds = bindObject(root, "Sounds")) outro.sounds = &sounds->addComponent<GameSounds>();
        // Slots count from 0 and names from 1: slot 0 takes Stars/Star1. A slot left empty is
        // skipped by start.
        for (std::size_t i = 0; i < outro.stars.size(); ++i)
            outro.stars[i] = bindObject(root, "Stars/Star" + std::to_string(i + 1));
        outro.title = bindObject(root, "Title");
        outro.message = bindObject(root, "Message");
        auto& keys = root.addComponent<SpriteKeyFocus>();
        keys.targets = {control.restartButton, control.continueButton};
        root.addComponent<EscapeTo>(SceneNames::InterfaceCapitol);
    });
}

SceneAssets outroSceneAssets() { return layoutAssets({OutroLayout}).sceneAssets(); }
