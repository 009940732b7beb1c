/*
 * Creates tweens in a pool, moves them on at each advance and takes out those that ended. The
 * creation calls all go through create, which lists the record in running_; what they add is the
 * kind, the channels and the accessors. advance steps the listed records through TweenPlayer,
 * retires a finished one before its onComplete runs, and leaves the recycling to collect. Kills
 * only retire, so a record stays readable even inside its own callback. A tween that joined a
 * sequence is passed over here and played by its parent.
 */
#include "platform/tween/TweenService.h"

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/ColorTarget.h"
#include "platform/tween/ShakeMotion.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPlayer.h"
#include "platform/tween/TweenPool.h"

#include <algorithm>
#include <cmath>

namespace wm {
namespace {

// Bit c stands for channel c of a tween's values, so 0b010 names the second one, y.
constexpr std::uint8_t kX = 0b001, kY = 0b010, kZ = 0b100, kXYZ = 0b111;

bool alive(const Tween& t) {
    return t.state == TweenState::Alive;
}

void setChannels(Tween& t, const float* values, int count) {
    for (int c = 0; c < count; ++c)
        t.end.v[c] = values[c];
}

} // namespace

namespace {
/// Records the pool holds from the start: the busiest run of a level keeps about 200 tweens
/// going at once, so its frames never grow the pool. (The win screen's burst of flying jewels
/// goes past it.)
constexpr std::size_t kRecordsAhead = 256;
} // namespace

TweenService::TweenService()
    : pool_(std::make_unique<TweenPool>(kRecordsAhead)), player_(std::make_unique<TweenPlayer>(*pool_)) {
    // Room for the whole pool; create keeps it so when the pool grows. A record is listed at most
    // once, so this is enough.
    running_.reserve(pool_->capacity());
}

// Defined here because the unique_ptr members need TweenPool and TweenPlayer as complete types to
// delete them.
TweenService::~TweenService() = default;

// ---------------------------------------------------------------- creation

TweenService::Created TweenService::create(TweenKind kind, float seconds) {
    const std::uint32_t index = pool_->acquire();
    Tween& t = pool_->at(index);
    t.kind = kind;
    // Negative, infinite and NaN lengths become 0, which makes a tween that ends on its first step
    // after the delay.
    t.duration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    if (running_.capacity() < pool_->capacity()) running_.reserve(pool_->capacity());
    // Appending during advance is fine: its loop goes by index up to a count taken beforehand, so
    // the new tween waits.
    running_.push_back(index);
    return {index, t};
}

TweenHandle TweenService::handle(const Created& created) const {
    return TweenHandle(const_cast<TweenService*>(this), created.index, created.tween.generation);
}

TweenHandle TweenService::transformTween(TweenKind kind, Transform& transform, const Vec3& end,
                                         std::uint8_t mask, float seconds) {
    Created c = create(kind, seconds);
    // The record keeps a bare Transform pointer. The bound reference to its object guards it: find
    // and advance retire the tween once the object is gone, before the pointer is used.
    c.tween.target = Ref<Object>(&transform.object());
    c.tween.bound = true;
    c.tween.transform = &transform;
    c.tween.channels = 3;
    c.tween.mask = mask;
    const float values[3] = {end.x, end.y, end.z};
    setChannels(c.tween, values, 3);
    return handle(c);
}

TweenHandle TweenService::moveTo(Transform& t, const Vec3& target, float s) {
    return transformTween(TweenKind::WorldPosition, t, target, kXYZ, s);
}
TweenHandle TweenService::moveX(Transform& t, float x, float s) {
    // The zeros only fill the vector; the mask names x as the channel meant. The other single-axis
    // calls work the same way.
    return transformTween(TweenKind::WorldPosition, t, {x, 0, 0}, kX, s);
}
TweenHandle TweenService::moveY(Transform& t, float y, float s) {
    return transformTween(TweenKind::WorldPosition, t, {0, y, 0}, kY, s);
}
TweenHandle TweenService::moveZ(Transform& t, float z, float s) {
    return transformTween(TweenKind::WorldPosition, t, {0, 0, z}, kZ, s);
}
TweenHandle TweenService::localMoveTo(Transform& t, const Vec3& target, float s) {
    return transformTween(TweenKind::LocalPosition, t, target, kXYZ, s);
}
TweenHandle TweenService::localMoveX(Transform& t, float x, float s) {
    return transformTween(TweenKind::LocalPosition, t, {x, 0, 0}, kX, s);
}
TweenHandle TweenService::localMoveY(Transform& t, float y, float s) {
    return transformTween(TweenKind::LocalPosition, t, {0, y, 0}, kY, s);
}
TweenHandle TweenService::localMoveZ(Transform& t, float z, float s) {
    return transformTween(TweenKind::LocalPosition, t, {0, 0, z}, kZ, s);
}
TweenHandle TweenService::scaleTo(Transform& t, const Vec3& target, float s) {
    return transformTween(TweenKind::LocalScale, t, target, kXYZ, s);
}
TweenHandle TweenService::scaleTo(Transform& t, float uniform, float s) {
    return scaleTo(t, Vec3(uniform), s);
}

TweenHandle TweenService::rotation(TweenKind kind, Transform& transform, const Vec3& end, float seconds,
                                   RotateMode mode) {
    TweenHandle h = transformTween(kind, transform, end, kXYZ, seconds);
    // The handle was made a moment ago, so its index can be used without find. Start values are
    // taken at the first step, so setting the mode now is early enough.
    pool_->at(h.index_).rotateMode = mode;
    return h;
}
TweenHandle TweenService::rotateTo(Transform& t, const Vec3& target, float s, RotateMode mode) {
    return rotation(TweenKind::WorldRotation, t, target, s, mode);
}
TweenHandle TweenService::localRotateTo(Transform& t, const Vec3& target, float s, RotateMode mode) {
    return rotation(TweenKind::LocalRotation, t, target, s, mode);
}

TweenHandle TweenService::shakePosition(Transform& t, float seconds, float strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
    return shakePosition(t, seconds, Vec3(strength), vibrato, randomness, snapping, fadeOut);
}

TweenHandle TweenService::shakePosition(Transform& t, float seconds, const Vec3& strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
    TweenHandle h = transformTween(TweenKind::ShakePosition, t, Vec3(0), kXYZ, seconds);
    Tween& tween = pool_->at(h.index_);
    // Replaces the default ease, so that progress along the path follows time evenly.
    tween.ease = Ease::Linear;
    tween.snapping = snapping;
    Random random = random::fresh();
    // Takes tween.duration rather than seconds, because create has already turned unusable lengths
    // into 0.
    shake::buildPath(tween.path, tween.duration, strength, vibrato, randomness, fadeOut, random);
    return h;
}

TweenHandle TweenService::punchScale(Transform& t, const Vec3& punch, float seconds, int vibrato,
                                     float elasticity) {
    TweenHandle h = transformTween(TweenKind::PunchScale, t, Vec3(0), kXYZ, seconds);
    Tween& tween = pool_->at(h.index_);
    tween.ease = Ease::Linear;
    tween.amount = punch;
    tween.vibrato = vibrato;
    tween.elasticity = elasticity;
    return h;
}

// The shared base of tweens that read and write through functions. `end` is copied before the
// return, so callers may pass the address of a local. The record is not bound here: whatever the
// functions capture has to outlive the tween, unless the caller binds it to its owner.
TweenHandle TweenService::valueTween(std::function<void(float*)> get, std::function<void(const float*)> set,
                                     const float* end, std::uint8_t channels, std::uint8_t mask,
                                     float seconds) {
    Created c = create(TweenKind::Value, seconds);
    c.tween.get = std::move(get);
    c.tween.set = std::move(set);
    c.tween.channels = channels;
    c.tween.mask = mask;
    setChannels(c.tween, end, channels);
    return handle(c);
}

TweenHandle TweenService::toValue(std::function<float()> getter, std::function<void(float)> setter, float end,
                                  float seconds) {
    return valueTween([g = std::move(getter)](float* out) { out[0] = g(); },
                      [s = std::move(setter)](const float* in) { s(in[0]); }, &end, 1, 0b1, seconds);
}

TweenHandle TweenService::toValue(std::function<int()> getter, std::function<void(int)> setter, int end,
                                  float seconds) {
    const float endValue = static_cast<float>(end);
    // The tween runs in floats and each write is rounded to the nearest integer. A plain cast
    // would cut 4.9997 down to 4 and show 5 too late.
    return valueTween([g = std::move(getter)](float* out) { out[0] = static_cast<float>(g()); },
                      [s = std::move(setter)](const float* in) { s(static_cast<int>(std::lround(in[0]))); },
                      &endValue, 1, 0b1, seconds);
}

TweenHandle TweenService::toValue(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                                  const Vec3& end, float seconds) {
    const float values[3] = {end.x, end.y, end.z};
    return valueTween(
        [g = std::move(getter)](float* out) {
            const Vec3 v = g();
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
        },
        [s = std::move(setter)](const float* in) { s(Vec3(in[0], in[1], in[2])); }, values, 3, kXYZ, seconds);
}

namespace {
// Fixes the channel order as r, g, b, a; the alpha mask 0b1000 of the fades relies on it.
std::function<void(float*)> colorGetter(std::function<Color()> getter) {
    return [g = std::move(getter)](float* out) {
        const Color c = g();
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
    };
}
std::function<void(const float*)> colorSetter(std::function<void(Color)> setter) {
    return [s = std::move(setter)](const float* in) { s(Color{in[0], in[1], in[2], in[3]}); };
}
} // namespace

TweenHandle TweenService::toValue(std::function<Color()> getter, std::function<void(Color)> setter,
                                  const Color& end, float seconds) {
    const float values[4] = {end.r, end.g, end.b, end.a};
    return valueTween(colorGetter(std::move(getter)), colorSetter(std::move(setter)), values, 4, 0b1111,
                      seconds);
}

TweenHandle TweenService::colorTo(std::function<Color()> getter, std::function<void(Color)> setter,
                                  const Color& end, float seconds) {
    return toValue(std::move(getter), std::move(setter), end, seconds);
}

TweenHandle TweenService::fadeTo(std::function<Color()> getter, std::function<void(Color)> setter,
                                 float alpha, float seconds) {
    // Only alpha is meant by the mask, so the zeros for r, g and b are not a goal of black.
    const float values[4] = {0, 0, 0, alpha};
    return valueTween(colorGetter(std::move(getter)), colorSetter(std::move(setter)), values, 4, 0b1000,
                      seconds);
}

TweenHandle TweenService::colorTo(ColorTarget& target, const Color& end, float seconds) {
    // Capturing only the pointer keeps the setters inside std::function's own storage.
    const float values[4] = {end.r, end.g, end.b, end.a};
    ColorTarget* graphic = &target;
    // The lambdas hold a bare pointer to the target, which is why the tween is bound to the
    // target's owner at the end.
    return valueTween(
               [graphic](float* out) {
                   const Color c = graphic->color();
                   out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
               },
               [graphic](const float* in) {
                   graphic->setColor(Color{in[0], in[1], in[2], in[3]});
               },
               values, 4, 0b1111, seconds)
        .bindTo(target.colorOwner());
}

TweenHandle TweenService::fadeTo(ColorTarget& target, float alpha, float seconds) {
    TweenHandle h = colorTo(target, Color{0, 0, 0, alpha}, seconds);
    // colorTo set all four channels. Narrowing the mask before the first step leaves the fade with
    // alpha alone and keeps the binding to the owner.
    pool_->at(h.index_).mask = 0b1000;
    return h;
}

TweenHandle TweenService::value(float from, float to, float seconds, std::function<void(float)> onValue) {
    // The getter returns the fixed `from`, so nothing outside is read. An empty onValue is
    // allowed; the tween then just runs out its time.
    return valueTween([from](float* out) { out[0] = from; },
                      [s = std::move(onValue)](const float* in) {
                          if (s) s(in[0]);
                      },
                      &to, 1, 0b1, seconds);
}

SequenceHandle TweenService::sequence() {
    Created c = create(TweenKind::Sequence, 0);
    // render puts a sequence's own progress through its ease, so any other curve would bend the
    // times of all its children. The duration starts at 0 and grows as nest and placeCallback add
    // items.
    c.tween.ease = Ease::Linear;
    return SequenceHandle(this, c.index, c.tween.generation);
}

// ---------------------------------------------------------------- sequences

bool TweenService::nest(Tween& s, std::uint32_t sequenceIndex, const TweenHandle& childHandle, double at) {
    // Another service may have a record with the same index and generation, so the handle's
    // service is compared first.
    Tween* child = childHandle.service_ == this ? find(childHandle.index_, childHandle.generation_) : nullptr;
    if (!child) return false;
    // startUp sorts the items once, and playback relies on that order from then on.
    if (s.started) {
        log::warning("tween: a sequence cannot change once it runs");
        return false;
    }
    // Walks up from the sequence through its parents. If A holds B, adding A to B meets A on the
    // way and is refused; such a ring would send recycle round without end.
    bool cycle = childHandle.index_ == sequenceIndex;
    for (std::uint32_t p = s.parent; p != kNoTween && !cycle; p = pool_->at(p).parent)
        cycle = p == childHandle.index_;
    // A second parent would play and retire the same record twice over, and a started tween has
    // already taken its start values.
    if (cycle || child->parent != kNoTween || child->started) {
        log::warning("tween: only a fresh tween that runs on its own can join a sequence");
        return false;
    }
    // An endless child would have an infinite span and make the sequence's duration infinite too.
    if (child->loops < 0) {
        log::warning("tween: a tween in a sequence cannot loop forever; it plays once");
        child->loops = 1;
    }
    child->parent = sequenceIndex;
    // Tells collect to take the child out of running_ even if no record has died.
    joinedSequence_ = true;
    // The delay counts as part of the span: delay 0.5, duration 1 and 2 loops give 2.5, and placed
    // at 1 the child stretches the sequence to at least 3.5.
    const double span = child->delay + TweenPlayer::playLength(*child);
    s.items.push_back({at, span, childHandle.index_, 0});
    s.lastPlacedAt = at;
    s.duration = std::max(s.duration, static_cast<float>(at + span));
    return true;
}

void TweenService::placeCallback(Tween& s, double at, std::function<void()> callback) {
    if (s.started) {
        log::warning("tween: a sequence cannot change once it runs");
        return;
    }
    // The item keeps the callback's index in calls, which stays right when startUp sorts the
    // items.
    s.items.push_back({at, 0, kNoTween, static_cast<std::uint32_t>(s.calls.size())});
    s.calls.push_back(std::move(callback));
    s.lastPlacedAt = at;
    s.duration = std::max(s.duration, static_cast<float>(at));
}

// ---------------------------------------------------------------- control

Tween* TweenService::find(std::uint32_t index, std::uint32_t generation) const {
    Tween* t = pool_->find(index, generation);
    if (t && t->bound && !t->target.alive()) {
        pool_->retire(*t); // its target died since the last frame
        return nullptr;
    }
    return t;
}

void TweenService::stop(Tween& t, bool complete) {
    if (!alive(t)) return;
    if (complete) {
        finish(t);
    } else {
        pool_->retire(t);
    }
}

void TweenService::finish(Tween& t) {
    // With duration 2, no delay and time 5, loopAt gives 2, so loops becomes 3 and the end lies at
    // 6 seconds.
    if (t.loops < 0) t.loops = TweenPlayer::loopAt(t, t.time) + 1; // an endless tween ends with this loop
    // The move writes the final value and runs onStart if it is still due. Its result is not
    // needed, since onComplete is called below either way.
    player_->goTo(t, t.delay + TweenPlayer::playLength(t));
    if (!alive(t)) return; // its target died, or a callback killed it
    // Retired before the callback, so a kill from inside onComplete finds it dead and cannot
    // complete it again. The function itself stays in the record until collect.
    pool_->retire(t);
    if (t.onComplete) t.onComplete();
}

template <class Match> int TweenService::killMatching(Match match, bool complete) {
    int killed = 0;
    // By index: completion callbacks may start new tweens, which are not matched.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = pool_->at(running_[i]);
        // Children are passed over even when they match, because they live and die with their
        // sequence.
        if (!alive(t) || t.parent != kNoTween || !match(t)) continue;
        stop(t, complete);
        ++killed;
    }
    return killed;
}

int TweenService::kill(const TweenId& id, bool complete) {
    // Two empty ids compare equal, so without this test every tween that has no id would match.
    if (id.empty()) return 0;
    return killMatching([&](const Tween& t) { return t.id == id; }, complete);
}

int TweenService::kill(const Object& target, bool complete) {
    const Ref<Object> ref(const_cast<Object*>(&target));
    return killMatching([&](const Tween& t) { return t.target == ref; }, complete);
}

int TweenService::kill(const Transform& transform, bool complete) {
    return kill(transform.object(), complete);
}

void TweenService::killAll() {
    // Retired only: a callback of one of them may be the caller. The next advance recycles them.
    for (std::uint32_t index : running_)
        pool_->retire(pool_->at(index));
}

bool TweenService::isTweening(const TweenId& id) const {
    if (id.empty()) return false;
    return std::any_of(running_.begin(), running_.end(), [&](std::uint32_t i) {
        const Tween& t = pool_->at(i);
        return alive(t) && t.parent == kNoTween && t.id == id;
    });
}

bool TweenService::isTweening(const Object& target) const {
    const Ref<Object> ref(const_cast<Object*>(&target));
    return std::any_of(running_.begin(), running_.end(), [&](std::uint32_t i) {
        const Tween& t = pool_->at(i);
        // A bound tween whose object has died does not count, even if no step or find has retired
        // it yet.
        return alive(t) && t.parent == kNoTween && t.target == ref && (!t.bound || t.target.alive());
    });
}

// A sequence counts as one tween whatever it holds. Paused tweens count; dead ones waiting for
// collect do not.
int TweenService::count() const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), [&](std::uint32_t i) {
        const Tween& t = pool_->at(i);
        return alive(t) && t.parent == kNoTween;
    }));
}

std::size_t TweenService::pooledCount() const {
    // Free records are included, and since the pool never gives chunks back, this number never
    // falls.
    return pool_->capacity();
}

// ---------------------------------------------------------------- the frame

void TweenService::advance(float scaledDt, float unscaledDt) {
    // A callback that calls advance gets nothing done: a nested run would step tweens twice in a
    // frame and recycle records whose callbacks are still running.
    if (advancing_) return;
    advancing_ = true;
    // Tweens started by callbacks below are appended and wait for the next frame.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = pool_->at(running_[i]);
        if (!alive(t) || t.parent != kNoTween) continue;
        if (t.bound && !t.target.alive()) {
            pool_->retire(t); // silently: its target is gone
        } else if (!t.paused) {
            step(t, t.ignoreTimeScale ? unscaledDt : scaledDt);
        }
    }
    advancing_ = false;
    // After the loop, because collect shortens running_, which the loop above reads by index.
    collect();
}

void TweenService::step(Tween& t, float dt) {
    // advance has just seen it Alive with its target alive.
    if (player_->goToLive(t, t.time + std::max(0.0f, dt))) {
        // Dead before onComplete runs, so the callback can start a successor or kill by id without
        // meeting this tween again.
        pool_->retire(t);
        if (t.onComplete) t.onComplete();
    }
}

void TweenService::collect() {
    // Nothing to take out while no record died and none joined a sequence since the last look.
    if (pool_->retirements() == collectedRetirements_ && !joinedSequence_) return;
    collectedRetirements_ = pool_->retirements();
    joinedSequence_ = false;
    // Records are recycled only here, where none of their callbacks can be running.
    std::size_t kept = 0;
    // Compacts the list in place and keeps its order: alive 3, dead 7, alive 9 becomes 3, 9. The
    // write position never passes the read position.
    for (std::uint32_t index : running_) {
        Tween& t = pool_->at(index);
        if (t.parent != kNoTween) continue; // owned by its sequence now
        if (t.state == TweenState::Alive) {
            running_[kept++] = index;
        } else {
            // A child listed after its dead sequence was freed along with it and has lost its
            // parent mark. It arrives here as Free, and recycle ignores it.
            pool_->recycle(index);
        }
    }
    running_.resize(kept);
}

} // namespace wm
