#pragma once
/// TweenService: the engine's one tween service. Tweens move transforms (position, rotation,
/// scale), values behind getter/setter pairs (numbers, vectors, colours, alpha), shake and
/// punch transforms, and play sequences of other tweens; the engine advances them all in
/// step 7 of every frame.

#include "platform/math/Math.h"
#include "platform/tween/ColorTarget.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenId.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace wm {

class Object;
class Transform;
class TweenPlayer;
class TweenPool;
struct Tween;
enum class TweenKind : std::uint8_t;

/// Creates, runs and kills tweens. Every creation returns a handle for fluent set-up:
///   tweens.localMoveY(tip, 760, 0.5f).setEase(Ease::OutBack).setLoops(5, LoopType::Yoyo)
///         .onComplete([&] { tipObject.setActive(false); });
/// Rules that hold for every tween:
/// - It takes its start value from the target when its delay ends, not when it is made.
/// - A transform tween lives as long as its object; when the object dies the tween dies
///   silently (no callbacks). Value tweens do the same when bound to an owner (bindTo).
/// - Tweens made before step 7 advance in that frame's step 7; tweens made by callbacks
///   during step 7 first advance in the next frame. Tweens run in creation order, so of two
///   tweens on one property the newer one wins.
/// - Tween records are pooled; advancing running tweens never allocates.
/// Main thread only.
class TweenService {
public:
    TweenService();
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Transforms. Positions in metres, rotations as Euler degrees, durations in seconds.
    /// World position to `target`.
    TweenHandle moveTo(Transform& transform, const Vec3& target, float seconds);
    /// One axis of the world position; the other two stay free for anything else to move.
    TweenHandle moveX(Transform& transform, float x, float seconds);
    TweenHandle moveY(Transform& transform, float y, float seconds);
    TweenHandle moveZ(Transform& transform, float z, float seconds);
    /// Local position (relative to the parent) to `target`.
    TweenHandle localMoveTo(Transform& transform, const Vec3& target, float seconds);
    TweenHandle localMoveX(Transform& transform, float x, float seconds);
    TweenHandle localMoveY(Transform& transform, float y, float seconds);
    TweenHandle localMoveZ(Transform& transform, float z, float seconds);
    /// Local scale to `target` (or to a uniform scale).
    TweenHandle scaleTo(Transform& transform, const Vec3& target, float seconds);
    TweenHandle scaleTo(Transform& transform, float uniform, float seconds);
    /// World rotation to the Euler angles `target`.
    TweenHandle rotateTo(Transform& transform, const Vec3& target, float seconds,
                         RotateMode mode = RotateMode::Fast);
    /// Local rotation to the Euler angles `target`.
    TweenHandle localRotateTo(Transform& transform, const Vec3& target, float seconds,
                              RotateMode mode = RotateMode::Fast);

    // Shake and punch: both run on linear time and end exactly where they began.
    /// Shakes the local position: `vibrato` jolts per second of up to `strength` metres (per
    /// axis with the Vec3 form), each turned up to `randomness` degrees from straight back,
    /// optionally rounded to whole units, shrinking toward the end with `fadeOut`. The path is
    /// drawn from the random service, so seeded runs shake alike.
    TweenHandle shakePosition(Transform& transform, float seconds, float strength = 1, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fadeOut = true);
    TweenHandle shakePosition(Transform& transform, float seconds, const Vec3& strength, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fadeOut = true);
    /// Punches the local scale toward scale + `punch` and lets it swing back `vibrato` times,
    /// past the rest scale by `elasticity` (0…1) of each swing.
    TweenHandle punchScale(Transform& transform, const Vec3& punch, float seconds, int vibrato = 10,
                           float elasticity = 1);

    // Values behind a getter and a setter.
    /// Tweens whatever `getter` reads to `end`, writing through `setter` every frame. The value
    /// type is the getter's: float, int (rounded to the nearest whole number), Vec3 or Color.
    ///   tweens.to([&] { return jewels; }, [&](int v) { jewels = v; label.setText(v); }, total, 0.2f);
    template <class Getter, class Setter>
    TweenHandle to(Getter getter, Setter setter,
                   std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>> end, float seconds) {
        using Value = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, int> ||
                          std::is_same_v<Value, Vec3> || std::is_same_v<Value, Color>,
                      "tweened values are float, int, Vec3 or Color");
        return toValue(std::function<Value()>(std::move(getter)),
                       std::function<void(Value)>(std::move(setter)), end, seconds);
    }
    /// Colour (all four channels) to `end`, through a getter and a setter.
    TweenHandle colorTo(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                        float seconds);
    /// Only the alpha of a colour to `alpha`; red, green and blue are left as the getter finds them.
    TweenHandle fadeTo(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                       float seconds);
    /// Colour of a graphic to `end`; bound to the graphic's owner (see ColorTarget).
    TweenHandle colorTo(ColorTarget& target, const Color& end, float seconds);
    /// Alpha of a graphic to `alpha`, leaving red, green and blue to others; bound to its owner.
    TweenHandle fadeTo(ColorTarget& target, float alpha, float seconds);
    /// A number from `from` to `to`, handed to `onValue` every frame (also the last). Nothing
    /// is read back, so the tween owns the number while it runs.
    ///   tweens.value(0, 1, 0.8f, [&](float p) { bar.setFill(p); }).setDelay(0.5f);
    TweenHandle value(float from, float to, float seconds, std::function<void(float)> onValue);

    /// A new, empty sequence.
    SequenceHandle sequence();

    // Control. Only tweens that run on their own are matched (not those inside sequences).
    /// Kills every tween with this id; with `complete` each jumps to its end and fires
    /// onComplete first. Returns how many were killed.
    int kill(const TweenId& id, bool complete = false);
    /// Kills every tween whose target (transform tweens: the object; bound tweens: the owner) is `target`.
    int kill(const Object& target, bool complete = false);
    int kill(const Transform& transform, bool complete = false);
    /// Completes (kill with completion) every tween with this id.
    int complete(const TweenId& id) { return kill(id, true); }
    /// Drops every tween without callbacks (engine shutdown, tests).
    void killAll();
    /// Whether some live tween has this id / this target.
    bool isTweening(const TweenId& id) const;
    bool isTweening(const Object& target) const;
    /// Live tweens that run on their own.
    int count() const;
    /// Tween records in the pool, in use or free (for tests and benchmarks).
    std::size_t pooledCount() const;

    /// Step 7: advances every running tween by the frame's scaled seconds, or unscaled ones for
    /// tweens that ignore the time scale. Finished, killed and orphaned tweens are recycled.
    void advance(float scaledDt, float unscaledDt);

private:
    template <class> friend class BasicTweenHandle;
    friend class SequenceHandle;

    struct Created {
        std::uint32_t index;
        Tween& tween;
    };
    Created create(TweenKind kind, float seconds);
    TweenHandle handle(const Created& created) const;
    TweenHandle transformTween(TweenKind kind, Transform& transform, const Vec3& end, std::uint8_t mask,
                               float seconds);
    TweenHandle rotation(TweenKind kind, Transform& transform, const Vec3& end, float seconds,
                         RotateMode mode);
    TweenHandle valueTween(std::function<void(float*)> get, std::function<void(const float*)> set,
                           const float* end, std::uint8_t channels, std::uint8_t mask, float seconds);
    TweenHandle toValue(std::function<float()> getter, std::function<void(float)> setter, float end,
                        float seconds);
    TweenHandle toValue(std::function<int()> getter, std::function<void(int)> setter, int end, float seconds);
    TweenHandle toValue(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& end,
                        float seconds);
    TweenHandle toValue(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                        float seconds);

    /// For the handles.
    Tween* find(std::uint32_t index, std::uint32_t generation) const;
    void stop(Tween& tween, bool complete);
    void finish(Tween& tween);
    bool nest(Tween& sequence, std::uint32_t sequenceIndex, const TweenHandle& child, double at);
    void placeCallback(Tween& sequence, double at, std::function<void()> callback);
    void step(Tween& tween, float dt);
    void collect();
    template <class Match> int killMatching(Match match, bool complete);

    std::unique_ptr<TweenPool> pool_;
    std::unique_ptr<TweenPlayer> player_;
    std::vector<std::uint32_t> running_; // records that run on their own, in creation order
    bool advancing_ = false;
    std::uint64_t collectedRetirements_ = 0; // the pool's retirements when collect last looked
    bool joinedSequence_ = false;            // a running record joined a sequence since then
};

} // namespace wm
