#pragma once
/// TweenGroup: the tweens an owner started and may have to stop together. Handles of tweens
/// that have ended are dropped as new ones join, so the group stays as small as what runs.

#include "platform/tween/TweenHandle.h"

#include <vector>

namespace wm {

class TweenGroup {
public:
    void add(TweenHandle handle);
    /// Stops every tween of the group where it stands, without its completion.
    void killAll();
    /// Jumps every tween of the group to its end and runs its completion. Tweens the
    /// completions start join the group afresh.
    void completeAll();
    /// How many of the group's tweens still run.
    std::size_t running() const;

private:
    std::vector<TweenHandle> handles_;
};

} // namespace wm
