#pragma once
// The outro screen ("Outro") after a stars game: the layout Layouts/Outro.json with the stars
// the game won (StarsScoreHelper), a word for the child, Restart and Continue (GameControl),
// reached by pointer or keys; Escape goes on to the chapter screen, as Continue does.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"

#include "games/GameSounds.h"

#include <array>

inline constexpr const char* OutroLayout = "Outro";

void buildOutroScene(platform::Scene& scene);
platform::SceneAssets outroSceneAssets();

// Shows the last game's stars and says how it went.
class OutroStars : public platform::Component {
public:
    std::array<platform::Ref<platform::SceneObject>, 3> stars; // each with Full and Empty
    platform::Ref<platform::SceneObject> title;
    platform::Ref<platform::SceneObject> message;
    platform::Ref<GameSounds> sounds;

    // 0..3 stars for the star score, with the title and message that go with them.
    static const char* titleFor(int stars);
    static const char* messageFor(int stars);

protected:
    void start() override;
};
