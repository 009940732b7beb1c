#pragma once
/// TweenPlayer: moves tween records along their timelines — delay, start values, loops,
/// easing, and the children and callbacks of sequences.

#include <cstdint>

namespace wm {

struct Tween;
class TweenPool;

/// Puts records at a point of their local time and renders them there. A record's local
/// time runs from 0 through its delay and all its loops; any point can be reached from any
/// other, which is how sequences play their children forward, backward (yoyo) and again
/// (restart).
class TweenPlayer {
public:
    explicit TweenPlayer(TweenPool& pool) : pool_(pool) {}

    /// Moves `tween` to local time `seconds`: takes its start values (and fires onStart) when
    /// its delay first runs out, writes its value, fires onUpdate. Returns true when this move
    /// reached the end of its last loop; firing onComplete is the caller's part. A bound tween
    /// whose target died is retired silently instead.
    bool goTo(Tween& tween, double seconds);
    /// goTo for a record known to be Alive whose target (if bound) is known to be alive.
    bool goToLive(Tween& tween, double seconds);
    /// Seconds of all loops after the delay; infinite for endless loops.
    static double playLength(const Tween& tween);
    /// The loop that local time `seconds` falls in.
    static int loopAt(const Tween& tween, double seconds);

private:
    void startUp(Tween& tween);
    void render(Tween& tween, int loop, float fraction);
    void renderSequence(Tween& sequence, int loop, double position);
    void moveChildren(Tween& sequence, double from, double to, bool fire);
    void moveChildrenForward(Tween& sequence, double from, double to, bool fire);
    void moveChildrenBackward(Tween& sequence, double from, double to, bool fire);
    void call(Tween& sequence, std::uint32_t callback);

    TweenPool& pool_;
};

} // namespace wm
