#pragma once
// The last stars game's result, kept across the scene change into the outro screen: its
// percentage, and the getter that turns a percentage into a star score.

#include <memory>

namespace KivUtils::Interface {

class IStarsScoreGeter {
public:
    virtual ~IStarsScoreGeter() = default;
    virtual int GetScore(int originalScore) const = 0;
};

// Below 17: 0; 17..49: 50; 50..82: 75; 83 and above: 100.
class DefaultStarsScoreGeter : public IStarsScoreGeter {
public:
    int GetScore(int originalScore) const override;
};

class StarsScoreHelper {
public:
    static int LastScore();
    static void LastScore(int percentage);
    // The getter in use (the default one when none is set).
    static IStarsScoreGeter& iGeter();
    static void iGeter(std::shared_ptr<IStarsScoreGeter> geter);
    static void ResetScoreGeter();
    // iGeter().GetScore(LastScore()).
    static int GetScore();
    // Stars for a star score: 0 for 0, 1 for 50, 2 for 75, 3 for 100 (1..49 gives 1).
    static int starsFor(float starScore);
};

} // namespace KivUtils::Interface
