#pragma once
// The bee's meadow (cap4game1): the child flies a bee along the meadow with the arrows (keys or
// the on-screen ones) to a row of three flowers per multiplication and collects the flower with
// the right product; a wrong flower buzzes and goes gray, out of play. The bee cannot fly past a
// row before it has the right answer; answered rows go gray. After the last row it flies home
// to the hive and the stars (right at the first try, of all) show on "Outro".

#include "core/Component.h"
#include "core/Ref.h"
#include "games/MeadowQuestions.h"
#include "interface/game/StarsMainGameScript.h"

#include <vector>

namespace platform {
class SceneObject;
class Label;
} // namespace platform
namespace KivUtils::Characters {
class ArrowKeyMover;
}
namespace KivUtils::Visual {
class ScalingBar;
class ObjectSequenceNumberDisplay;
class FollowerCam;
} // namespace KivUtils::Visual
class GameSounds;

class BeeMeadowGame : public KivUtils::Interface::StarsMainGameScript<int> {
public:
    static constexpr int CHAPTER = 4;
    static constexpr int GAME = 1;
    static constexpr int QUESTIONS = 8;
    static constexpr float TOUCH_DISTANCE = 1.15f; // bee centre to flower centre, world units
    static constexpr double END_DELAY = 1.5;       // seconds at the hive before the stars

    struct Flower {
        platform::Ref<platform::SceneObject> object;
        int value = 0;
        bool inPlay = true;
    };
    struct Row {
        platform::Ref<platform::SceneObject> object;
        std::vector<Flower> flowers;
        MeadowQuestion question;
    };

    // Set by the scene's builder.
    platform::Ref<KivUtils::Characters::ArrowKeyMover> bee;
    platform::Ref<platform::SceneObject> hive;
    platform::Ref<platform::Label> questionLabel;
    platform::Ref<platform::Label> hintLabel;
    platform::Ref<KivUtils::Visual::ScalingBar> progress;
    platform::Ref<KivUtils::Visual::ObjectSequenceNumberDisplay> collected;
    platform::Ref<GameSounds> sounds;
    std::vector<Row> rows;

    int currentRow() const { return _current; }
    int collectedCount() const { return _collected; }
    bool finished() const { return _finished; }

protected:
    void start() override;
    void update() override;

private:
    void ask(int row);
    void touched(Flower& flower);
    void grayOut(Flower& flower);
    platform::Routine flyHome();

    int _current = 0;
    int _collected = 0;
    bool _finished = false;
};
