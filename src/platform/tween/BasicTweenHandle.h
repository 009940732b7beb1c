#pragma once
/// BasicTweenHandle: what every tween handle can do — ask whether its tween lives, control it,
/// and set it up in a fluent style.

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"

#include <cstdint>
#include <functional>

namespace wm {

class Object;
class TweenService;
struct Tween;

/// A generation-checked handle to one tween. It is a small value, safe to copy and keep; once
/// the tween finished or was killed (or its target died) `alive()` is false and every call is
/// a no-op. Setters return the handle itself so a tween reads as one statement:
///   tweens.scaleTo(t, {1.2f, 1.2f, 1}, 1).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
/// Set a tween up before its first frame (delay and loops cannot change once it runs, nor once
/// it was added to a sequence). A handle must not outlive the engine that made the tween.
/// `Self` is the concrete handle type the setters return.
template <class Self> class BasicTweenHandle {
public:
    BasicTweenHandle() = default;

    /// False once the tween finished, was killed, or lost its target.
    bool alive() const;
    /// Alive and not paused.
    bool isPlaying() const;
    /// Seconds of one loop (a sequence: of its whole timeline); 0 when dead.
    float duration() const;

    /// Holds the tween where it is (its delay too) until play().
    Self& pause();
    Self& play();
    /// Stops the tween. With `complete` it first jumps to its end value and fires onComplete
    /// (an endless tween ends with its current loop); without, no callback fires.
    void kill(bool complete = false);
    /// Same as kill(true).
    void complete() { kill(true); }

    /// Easing curve of every loop; tweens start with kDefaultEase, sequences with Linear.
    Self& setEase(Ease ease);
    /// Seconds to wait before the first loop. The start value is taken when the wait ends.
    Self& setDelay(float seconds);
    /// Number of loops (1 = play once, −1 = forever) and what each new loop does.
    Self& setLoops(int count, LoopType type = LoopType::Restart);
    /// Text or integer id for TweenService::kill(id) and complete(id).
    Self& setId(const TweenId& id);
    /// With true the tween runs on unscaled (real) time: the clock's time scale does not touch it.
    Self& setIgnoreTimeScale(bool ignore = true);
    /// Ties a value tween (or a sequence) to `owner`: it dies silently with it, and
    /// TweenService::kill(owner) finds it. Transform tweens are always tied to their object.
    Self& bindTo(Object& owner);

    /// Fired once, when the delay ends and the tween takes its start values.
    Self& onStart(std::function<void()> callback);
    /// Fired every frame after the tween wrote its value (also on the last frame).
    Self& onUpdate(std::function<void()> callback);
    /// Fired when the last loop ends or on kill(true); never on a plain kill or a dead target.
    /// Do not replace a callback from inside itself.
    Self& onComplete(std::function<void()> callback);

    friend bool operator==(const BasicTweenHandle& a, const BasicTweenHandle& b) {
        return a.service_ == b.service_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

protected:
    friend class TweenService;
    BasicTweenHandle(TweenService* service, std::uint32_t index, std::uint32_t generation)
        : service_(service), index_(index), generation_(generation) {}

    /// The live record, or nullptr.
    Tween* record() const;
    /// The live record when it may be controlled on its own (not inside a sequence), else nullptr.
    Tween* topLevel(const char* what) const;
    Self& self() { return static_cast<Self&>(*this); }

    TweenService* service_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace wm
