#pragma once
/// TweenHandle: the handle returned for a single tween.

#include "platform/tween/BasicTweenHandle.h"

namespace wm {

/// Controls one tween after its creation (see BasicTweenHandle). A default handle names no
/// tween and is never alive.
class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    TweenHandle() = default;

private:
    friend class TweenService;
    friend class SequenceHandle;
    using BasicTweenHandle::BasicTweenHandle;
};

extern template class BasicTweenHandle<TweenHandle>;

} // namespace wm
