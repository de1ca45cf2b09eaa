#pragma once
#include "core/Tween.h"

#include <memory>
#include <vector>

namespace platform {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();

    Tween create(const Object* target, double duration, TweenBegin begin);
    Sequence createSequence();

    // Advances every tween by this frame's scaled (or unscaled) delta.
    void update(Ticks scaledDelta, Ticks unscaledDelta);
    int killTarget(const Object* target, bool complete);
    void killAll(bool complete = false);
    std::size_t activeCount() const;

    static TweenManager& current();

    struct Data; // opaque: defined next to the update loop

private:
    friend class Tween;
    friend class Sequence;
    Data* find(std::uint64_t id) const;
    void start(Data& d);
    bool advance(Data& d, Ticks delta); // true once finished
    void applyAt(Data& d, Ticks local);
    void playSequence(Data& d, Ticks position, bool backwards);
    void finish(Data& d, bool callComplete);
    void killData(Data& d, bool complete);
    void compact();

    std::vector<std::unique_ptr<Data>> _tweens;
    std::uint64_t _nextId = 1;
    int _updating = 0;
};

} // namespace platform
