#pragma once
/// SequenceHandle: the handle of a sequence — a timeline of tweens, pauses and callbacks.

#include "platform/tween/BasicTweenHandle.h"
#include "platform/tween/TweenHandle.h"

namespace wm {

/// Builds and controls a sequence made by TweenService::sequence(). Tweens added to it stop
/// running on their own: the sequence plays them at their places on its timeline, takes their
/// start values when it reaches them, and fires their callbacks. Add tweens fresh (before their
/// first frame) and fully set up; a sequence cannot change once it runs. The sequence itself
/// loops (Restart or Yoyo), eases its whole timeline (Linear by default), and has its own ids
/// and callbacks like any tween.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;

    /// Places `tween` at the end of the timeline.
    SequenceHandle& append(TweenHandle tween);
    /// Places `tween` at the start of the item added last, to run alongside it.
    SequenceHandle& join(TweenHandle tween);
    /// Places `tween` at `atSeconds` from the start of the timeline.
    SequenceHandle& insert(float atSeconds, TweenHandle tween);
    /// Lengthens the timeline by a pause of `seconds`.
    SequenceHandle& appendInterval(float seconds);
    /// Calls `callback` when the timeline reaches its end as it is now.
    SequenceHandle& appendCallback(std::function<void()> callback);
    /// Calls `callback` when the timeline passes `atSeconds`.
    SequenceHandle& insertCallback(float atSeconds, std::function<void()> callback);

    /// The same sequence as a plain tween handle.
    operator TweenHandle() const { return TweenHandle(service_, index_, generation_); } // NOLINT

private:
    friend class TweenService;
    using BasicTweenHandle::BasicTweenHandle;
};

extern template class BasicTweenHandle<SequenceHandle>;

} // namespace wm
