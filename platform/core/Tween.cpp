/*
 * Runs value animations and timelines on integer ticks. Tween and Sequence are handles made of a
 * manager and an id, looked up again on each use, so one whose tween has finished has no effect.
 * update() moves the top-level tweens through advance() to applyAt(); for a sequence that calls
 * playSequence(), which calls applyAt() on the steps. Finished tweens are only marked at first,
 * and compact() erases them once no update or kill is under way, because callbacks can reach the
 * manager in the middle of its loops.
 */
#include "core/Tween.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

// Maps progress to eased progress, clamping the input to 0..1. The result may leave that range:
// OutBack gives about 1.088 at t = 0.5 before settling at 1.
float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    // Without the special case t = 1 would give about 0.999, and tweenValue() sets its exact end
    // value only at 1.
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::OutBack: {
        const float s = 1.70158f;
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutSine: return -0.5f * (std::cos(Pi * t) - 1);
    }
    return t;
}

// State of one tween or sequence, owned either by the manager's list or by one sequence item.
// `elapsed` counts from the start of the delay and runs on across loops.
struct TweenManager::Data {
    std::uint64_t id = 0;
    const Object* target = nullptr;
    std::shared_ptr<LifeToken> life;
    Ticks delay = 0;
    Ticks duration = 0;
    Ticks elapsed = 0;
    std::int64_t createdFrame = -1;
    Ease ease = Ease::Default;
    bool ignoreTimeScale = false;
    // Negative means endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    TweenBegin begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    bool started = false;
    bool finished = false;
    bool paused = false;
    bool killed = false; // by its handle: a looping sequence must not replay it

    // One step of a sequence, holding either a tween or a callback. `at` counts from the start of
    // a run, after the sequence's own delay; `fired` lets a callback run once per run.
    struct Item {
        Ticks at = 0;
        std::unique_ptr<Data> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    bool isSequence = false;
    std::vector<Item> items;
    // Start of the tween inserted last, by insert() as well as append(); join() places its tween
    // there.
    Ticks lastAppendAt = 0;
    Ticks currentLoop = 0; // the run of a looping sequence its steps are in

    // A tween without a target has no token and so is never gone.
    bool targetGone() const { return life && !life->alive; }
    // The delay counts once and the duration once per run: delay 10, duration 20 and 3 loops give
    // 70. The endless value is a quarter of the maximum, which leaves room to add an offset
    // without overflow.
    Ticks totalLength() const {
        if (loops < 0) return std::numeric_limits<Ticks>::max() / 4;
        return delay + ownDuration() * std::max(loops, 1);
    }
    // A sequence lasts until its latest step ends: tweens at 0 for 10 and at 5 for 20 with a
    // callback at 30 give 30. It is worked out anew on each call, since steps may be added or
    // changed.
    Ticks ownDuration() const {
        if (!isSequence) return duration;
        Ticks end = 0;
        for (auto& it : items) end = std::max(end, it.at + (it.tween ? it.tween->totalLength() : 0));
        return end;
    }
};

namespace {
// An exception is logged and goes no further, so one failing callback doesn't keep the other
// tweens from moving.
void safeCall(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        Console::logException(std::current_exception());
    }
}
std::int64_t currentFrame() {
    auto* e = Engine::currentOrNull();
    return e ? e->frameTime().frameCount : 0;
}
} // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::current() { return Engine::current().tweens(); }

Tween TweenManager::create(const Object* target, double duration, TweenBegin begin) {
    auto d = std::make_unique<Data>();
    d->id = _nextId++;
    d->target = target;
    // The token tells later whether the target still lives. The raw pointer is only compared, in
    // killTarget().
    if (target) d->life = target->lifeToken();
    d->duration = std::max<Ticks>(0, secondsToTicks(duration));
    d->begin = std::move(begin);
    d->createdFrame = currentFrame();
    Tween t(this, d->id);
    _tweens.push_back(std::move(d));
    return t;
}

Sequence TweenManager::createSequence() {
    auto d = std::make_unique<Data>();
    d->id = _nextId++;
    d->isSequence = true;
    d->ease = Ease::Linear;
    d->createdFrame = currentFrame();
    Sequence s(this, d->id);
    _tweens.push_back(std::move(d));
    return s;
}

namespace {
TweenManager::Data* findIn(const std::vector<TweenManager::Data::Item>& items, std::uint64_t id);
}

// Also searches the steps inside unfinished sequences, so the handle of an inserted tween keeps
// working. A finished sequence hides its steps.
TweenManager::Data* TweenManager::find(std::uint64_t id) const {
    if (id == 0) return nullptr;
    // Newest first: builder calls (.ease().delay()...) come right after creation.
    for (auto it = _tweens.rbegin(); it != _tweens.rend(); ++it) {
        auto& d = *it;
        if (d->finished) continue;
        if (d->id == id) return d.get();
        if (d->isSequence)
            if (auto* c = findIn(d->items, id)) return c;
    }
    return nullptr;
}

namespace {
TweenManager::Data* findIn(const std::vector<TweenManager::Data::Item>& items, std::uint64_t id) {
    for (auto& it : items) {
        if (!it.tween || it.tween->finished) continue;
        if (it.tween->id == id) return it.tween.get();
        if (it.tween->isSequence)
            if (auto* c = findIn(it.tween->items, id)) return c;
    }
    return nullptr;
}
} // namespace

namespace {
// Runs count from 0, so under Yoyo runs 1, 3 and 5 go backwards.
bool runsBackwards(const TweenManager::Data& d, Ticks loop) { return d.loopType == LoopType::Yoyo && loop % 2 == 1; }

// Ready to play a step again; its start value stays the one captured the first time.
void rewind(TweenManager::Data::Item& item) {
    item.fired = false;
    if (!item.tween) return;
    TweenManager::Data& d = *item.tween;
    if (d.targetGone() || d.killed) return;
    // applyAt() ignores a finished step, so the mark has to go before a replay. `started` stays
    // set, which keeps start() from reading a new start value.
    d.finished = false;
    d.elapsed = 0;
    d.currentLoop = 0;
    for (auto& it : d.items) rewind(it);
}
} // namespace

// Runs `begin`, which returns the function that applies progress. If it throws, the tween still
// takes its time and completes, but changes nothing.
void TweenManager::start(Data& d) {
    d.started = true;
    if (d.begin) {
        try {
            d.apply = d.begin();
        } catch (...) {
            Console::logException(std::current_exception());
            d.apply = nullptr;
        }
    }
}

// Brings `d` to `local` ticks after its own start (its delay included). Returns true once done.
void TweenManager::applyAt(Data& d, Ticks local) {
    if (d.finished) return;
    if (d.targetGone()) {
        d.finished = true;
        return;
    }
    d.elapsed = local;
    // During the delay only `elapsed` moves on. The start value is thus read when the delay is
    // over, not when the tween is made.
    if (local < d.delay) return;
    if (!d.started) start(d);
    Ticks t = local - d.delay;
    Ticks length = d.ownDuration();

    if (d.isSequence) {
        const int runs = std::max(d.loops, 1);
        const bool last = d.loops >= 0 && t >= length * runs;
        // With length 100 and 3 loops, t = 250 is run 2 at 50, and from t = 300 on it stays run 2
        // at 100. The defaults also cover an endless sequence of length zero, which would
        // otherwise divide by zero.
        Ticks loop = 0, within = length;
        if (last) {
            loop = runs - 1;
        } else if (length > 0) {
            loop = t / length;
            within = t % length;
        }
        if (loop > d.currentLoop) {
            // Close the run in progress at its end, then replay the steps from the top.
            bool wasBackwards = runsBackwards(d, d.currentLoop);
            // Brings the run to its far end first, so steps and callbacks not yet reached still
            // get their turn. A delta that leads from run 0 into run 3 closes run 0 and goes on in
            // run 3, without playing 1 and 2.
            playSequence(d, wasBackwards ? 0 : length, wasBackwards);
            for (auto& it : d.items) rewind(it);
            d.currentLoop = loop;
        }
        bool backwards = runsBackwards(d, loop);
        // A backwards run mirrors the position: 30 into a run of 100 puts the playhead at 70.
        playSequence(d, backwards ? length - within : within, backwards);
        safeCall(d.onUpdate);
        if (last) finish(d, true);
        return;
    }

    // These defaults serve a tween of length zero: it jumps to its end and finishes at once,
    // whatever its loop count.
    float progress = 1;
    bool last = true;
    if (length > 0) {
        Ticks total = d.loops < 0 ? std::numeric_limits<Ticks>::max() : length * std::max(d.loops, 1);
        last = t >= total;
        // The last run is pinned to its end, so an overshoot doesn't wrap round. With length 100
        // and 2 Yoyo loops, t = 130 gives 0.3, turned into 0.7; t = 200 gives 1, turned into 0, so
        // the tween ends at its start value.
        Ticks loopIndex = last ? std::max(d.loops, 1) - 1 : t / length;
        Ticks within = last ? length : t % length;
        progress = float(double(within) / double(length));
        if (d.loopType == LoopType::Yoyo && (loopIndex % 2) == 1) progress = 1 - progress;
    }
    if (d.apply) {
        try {
            d.apply(evaluateEase(d.ease, progress));
        } catch (...) {
            Console::logException(std::current_exception());
        }
    }
    safeCall(d.onUpdate);
    // onUpdate has already run for this position. If it killed the tween, finish() returns early
    // and onComplete isn't called from here.
    if (last) finish(d, true);
}


// Puts every step of a sequence where the playhead says. Forwards, a step starts when the
// playhead reaches it (capturing its start value then); backwards, steps rewind towards
// their start values, the latest first, and callbacks fire as the playhead passes them.
void TweenManager::playSequence(Data& d, Ticks position, bool backwards) {
    auto play = [&](Data::Item& it) {
        if (it.callback) {
            // Backwards the test is strict: a callback at 40 fires at 39, not at 40.
            bool reached = backwards ? position < it.at : position >= it.at;
            if (!it.fired && reached) {
                it.fired = true;
                safeCall(it.callback);
            }
        } else if (it.tween) {
            Data& child = *it.tween;
            Ticks local = position - it.at;
            if (!backwards) {
                if (local >= 0) applyAt(child, local);
            } else if (child.started && local < child.totalLength()) {
                // applyAt() does nothing before the delay is over, so the time is held at the
                // delay, which puts the step exactly at its start value.
                applyAt(child, std::max(local, child.delay));
            }
        }
    };
    // When two steps drive the same value, the one applied last wins. Reverse order lets the
    // earlier step have the final word, as it must when going back.
    if (backwards)
        for (auto it = d.items.rbegin(); it != d.items.rend(); ++it) play(*it);
    else
        for (auto& it : d.items) play(it);
}

void TweenManager::finish(Data& d, bool callComplete) {
    if (d.finished) return;
    // Marked before the callback, so onComplete sees the tween as inactive and can't complete it a
    // second time.
    d.finished = true;
    if (callComplete) safeCall(d.onComplete);
}

bool TweenManager::advance(Data& d, Ticks delta) {
    if (d.finished) return true;
    if (d.paused) return false;
    applyAt(d, d.elapsed + delta);
    return d.finished;
}

void TweenManager::update(Ticks scaledDelta, Ticks unscaledDelta) {
    // While this is raised, a kill from a callback can't erase entries, and the indexes of the
    // loop below stay valid.
    ++_updating;
    std::int64_t frame = currentFrame();
    // Taken once, so tweens that callbacks add are left for a later update.
    std::size_t n = _tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Data& d = *_tweens[i];
        if (d.finished || d.createdFrame == frame) continue; // new tweens start moving next frame
        advance(d, d.ignoreTimeScale ? unscaledDelta : scaledDelta);
    }
    --_updating;
    compact();
}

// With `complete`, a tween whose target still lives is first brought to its end and its callbacks
// run; otherwise it just stops where it is.
void TweenManager::killData(Data& d, bool complete) {
    if (d.finished) return;
    if (complete && !d.targetGone()) {
        if (d.isSequence && d.loops < 0) {
            // An endless sequence has no end to jump to, so each waiting callback fires and each
            // step is completed in turn.
            for (auto& it : d.items) {
                if (it.callback && !it.fired) {
                    it.fired = true;
                    safeCall(it.callback);
                } else if (it.tween) {
                    killData(*it.tween, true);
                }
            }
            finish(d, true);
        } else {
            applyAt(d, d.totalLength());
            // Does nothing when applyAt() has already finished the tween.
            finish(d, true);
        }
    }
    d.finished = true;
}

// Looks at top-level tweens only: a step inside a sequence isn't found by its own target. A null
// target matches nothing and gives 0. The size is read again on each pass, so tweens that
// completion callbacks add for this target are killed too.
int TweenManager::killTarget(const Object* target, bool complete) {
    int count = 0;
    ++_updating;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        Data& d = *_tweens[i];
        if (!d.finished && target && d.target == target) {
            killData(d, complete);
            ++count;
        }
    }
    --_updating;
    compact();
    return count;
}

void TweenManager::killAll(bool complete) {
    ++_updating;
    for (std::size_t i = 0; i < _tweens.size(); ++i) killData(*_tweens[i], complete);
    --_updating;
    compact();
}

// A sequence counts as one, whatever it holds.
std::size_t TweenManager::activeCount() const {
    return std::size_t(std::count_if(_tweens.begin(), _tweens.end(), [](auto& d) { return !d->finished; }));
}

void TweenManager::compact() {
    if (_updating > 0) return;
    std::erase_if(_tweens, [](const auto& d) { return d->finished; });
}

// ---- handles ----

Tween& Tween::ease(Ease e) {
    if (auto* d = _manager ? _manager->find(_id) : nullptr) d->ease = e;
    return *this;
}
Tween& Tween::delay(double seconds) {
    if (auto* d = _manager ? _manager->find(_id) : nullptr) d->delay = std::max<Ticks>(0, secondsToTicks(seconds));
    return *this;
}
Tween& Tween::ignoreTimeScale(bool ignore) {
    // Read only by update(), for top-level tweens; a step follows the clock of its sequence. The
    // same goes for `paused`, which only advance() looks at.
    if (auto* d = _manager ? _manager->find(_id) : nullptr) d->ignoreTimeScale = ignore;
    return *this;
}
Tween& Tween::loops(int count, LoopType type) {
    if (auto* d = _manager ? _manager->find(_id) : nullptr) {
        // Zero becomes one run; a negative count stays and means endless.
        d->loops = count == 0 ? 1 : count;
        d->loopType = type;
    }
    return *this;
}
Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* d = _manager ? _manager->find(_id) : nullptr) d->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> callback) {
    if (auto* d = _manager ? _manager->find(_id) : nullptr) d->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::pause() {
    if (auto* d = _manager ? _manager->find(_id) : nullptr) d->paused = true;
    return *this;
}
Tween& Tween::play() {
    if (auto* d = _manager ? _manager->find(_id) : nullptr) d->paused = false;
    return *this;
}
void Tween::kill(bool complete) {
    if (auto* d = _manager ? _manager->find(_id) : nullptr) {
        d->killed = true;
        // Keeps `d` in the list while its callbacks run, even if one of them kills other tweens.
        ++_manager->_updating;
        _manager->killData(*d, complete);
        --_manager->_updating;
        _manager->compact();
    }
}
bool Tween::isActive() const { return _manager && _manager->find(_id) != nullptr; }
bool Tween::isPlaying() const {
    auto* d = _manager ? _manager->find(_id) : nullptr;
    return d && !d->paused;
}
double Tween::elapsed() const {
    auto* d = _manager ? _manager->find(_id) : nullptr;
    return d ? ticksToSeconds(d->elapsed) : 0;
}
double Tween::duration() const {
    auto* d = _manager ? _manager->find(_id) : nullptr;
    // The length of one run, without delay or loops, whereas elapsed() includes both.
    return d ? ticksToSeconds(d->ownDuration()) : 0;
}

namespace {
// Moves a top-level tween into a sequence's timeline.
std::unique_ptr<TweenManager::Data> takeTopLevel(std::vector<std::unique_ptr<TweenManager::Data>>& list,
                                                 std::uint64_t id) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id == id && !(*it)->finished) {
            auto d = std::move(*it);
            list.erase(it);
            return d;
        }
    }
    return nullptr;
}
} // namespace

Sequence& Sequence::insert(double atSeconds, Tween t) {
    auto* seq = _manager ? _manager->find(_id) : nullptr;
    // Both handles must belong to the same manager, and a sequence can't become its own step.
    if (!seq || t._manager != _manager || t._id == _id) return *this;
    // Ownership moves into the sequence, so update() no longer drives the tween itself. One that
    // already sits in a sequence isn't found here, and the call changes nothing.
    auto child = takeTopLevel(_manager->_tweens, t._id);
    if (!child) return *this;
    TweenManager::Data::Item item;
    item.at = std::max<Ticks>(0, secondsToTicks(atSeconds));
    seq->lastAppendAt = item.at;
    item.tween = std::move(child);
    seq->items.push_back(std::move(item));
    return *this;
}

Sequence& Sequence::append(Tween t) {
    auto* seq = _manager ? _manager->find(_id) : nullptr;
    if (!seq) return *this;
    // Starts where the longest step so far ends: append 1 s, join 2 s, and the next append begins
    // at 2 s. The place is fixed now, so changing an earlier step's delay afterwards doesn't move
    // it.
    return insert(ticksToSeconds(seq->ownDuration()), t);
}

Sequence& Sequence::join(Tween t) {
    auto* seq = _manager ? _manager->find(_id) : nullptr;
    if (!seq) return *this;
    return insert(ticksToSeconds(seq->lastAppendAt), t);
}

// An empty tween takes up the time. It counts as the last inserted one, so a following join()
// starts together with the pause.
Sequence& Sequence::appendInterval(double seconds) { return append(tweenDelay(seconds)); }

Sequence& Sequence::insertCallback(double atSeconds, std::function<void()> callback) {
    auto* seq = _manager ? _manager->find(_id) : nullptr;
    if (!seq) return *this;
    TweenManager::Data::Item item;
    item.at = std::max<Ticks>(0, secondsToTicks(atSeconds));
    item.callback = std::move(callback);
    // lastAppendAt is left alone, so join() still lines up with the last tween and not with the
    // callback.
    seq->items.push_back(std::move(item));
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    auto* seq = _manager ? _manager->find(_id) : nullptr;
    if (!seq) return *this;
    return insertCallback(ticksToSeconds(seq->ownDuration()), std::move(callback));
}

// ---- factories ----

Tween tweenCustom(const Object* target, double duration, TweenBegin begin) {
    return TweenManager::current().create(target, duration, std::move(begin));
}

namespace {
template <class V> Tween tweenValue(const Object* target, std::function<V()> get, std::function<void(V)> set, V end,
                                    double duration) {
    // `get` is called when the tween starts, so a step in a sequence sets out from the value the
    // earlier steps left.
    return tweenCustom(target, duration, [get = std::move(get), set = std::move(set), end]() {
        V from = get();
        // The end value exactly, not the rounding of from + (end - from).
        return std::function<void(float)>([set, from, end](float t) { set(t == 1.0f ? end : math::lerp(from, end, t)); });
    });
}
} // namespace

Tween tweenFloat(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                 double duration) {
    return tweenValue<float>(target, std::move(get), std::move(set), end, duration);
}
Tween tweenVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                double duration) {
    return tweenValue<Vec3>(target, std::move(get), std::move(set), end, duration);
}
Tween tweenColor(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                 double duration) {
    return tweenValue<Color>(target, std::move(get), std::move(set), end, duration);
}

Tween tweenPosition(SceneObject& o, Vec3 end, double duration) {
    // The lambdas keep a pointer into the object. Passing the object as target is what protects
    // them: applyAt() checks its life token before it calls them.
    Transform* t = &o.transform();
    return tweenVec3(&o, [t] { return t->position(); }, [t](Vec3 v) { t->position(v); }, end, duration);
}
Tween tweenLocalPosition(SceneObject& o, Vec3 end, double duration) {
    Transform* t = &o.transform();
    return tweenVec3(&o, [t] { return t->localPosition(); }, [t](Vec3 v) { t->localPosition(v); }, end, duration);
}
Tween tweenLocalScale(SceneObject& o, Vec3 end, double duration) {
    Transform* t = &o.transform();
    return tweenVec3(&o, [t] { return t->localScale(); }, [t](Vec3 v) { t->localScale(v); }, end, duration);
}
Tween tweenRotation(SceneObject& o, Vec3 end, double duration) {
    Transform* t = &o.transform();
    return tweenVec3(&o, [t] { return t->eulerAngles(); }, [t](Vec3 v) { t->eulerAngles(v); }, end, duration);
}
// No target and no `begin`: it changes no value and only lets time pass.
Tween tweenDelay(double duration) { return tweenCustom(nullptr, duration, nullptr); }
Sequence sequence() { return TweenManager::current().createSequence(); }

int killTweens(const Object* target, bool complete) { return TweenManager::current().killTarget(target, complete); }

} // namespace platform
