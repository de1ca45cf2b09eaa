#pragma once
// The stars each game of the shown chapter has won for the child playing now: three small
// stars (Layouts/Prefabs/GameStars.json) under each game element, full for each star won
// (the best star score in the profile's score file: 50 one, 75 two, 100 three). Placed once
// the chapter's elements know their kind and number.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneObject.h"

#include <vector>

inline constexpr const char* GameStarsLayout = "Prefabs/GameStars";

class ChapterGameStars : public platform::Component {
public:
    // The chapter roots of the screen, in chapter order.
    std::vector<platform::Ref<platform::SceneObject>> capitols;
    // Where the stars sit, from the element's centre (world units).
    float offsetY = -1.2f;

    bool placed() const { return _placed; }
    // Full stars of one game's display.
    static int starsShown(const platform::SceneObject& display);

protected:
    void update() override;

private:
    bool _placed = false;
};
