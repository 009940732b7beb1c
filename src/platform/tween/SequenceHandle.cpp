/*
 * Translates timeline building into placements on the sequence's record. Each method only works
 * out a time in seconds, and the service does the nesting or stores the callback. On a dead
 * sequence the calls do nothing and still return the handle.
 */
#include "platform/tween/SequenceHandle.h"

#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"

#include <algorithm>

namespace wm {

SequenceHandle& SequenceHandle::append(TweenHandle tween) {
    if (Tween* s = record()) service_->nest(*s, index_, tween, s->duration);
    return *this;
}

SequenceHandle& SequenceHandle::join(TweenHandle tween) {
    // Uses the start of the last item, not the end of the timeline.
    if (Tween* s = record()) service_->nest(*s, index_, tween, s->lastPlacedAt);
    return *this;
}

SequenceHandle& SequenceHandle::insert(float atSeconds, TweenHandle tween) {
    if (Tween* s = record()) service_->nest(*s, index_, tween, std::max(0.0f, atSeconds));
    return *this;
}

SequenceHandle& SequenceHandle::appendInterval(float seconds) {
    Tween* s = record();
    // Only the duration grows: on a 2 s timeline, a 0.5 s pause makes the next append ask for 2.5,
    // while join still uses the last item's start.
    if (s && !s->started) s->duration += std::max(0.0f, seconds);
    return *this;
}

SequenceHandle& SequenceHandle::appendCallback(std::function<void()> callback) {
    if (Tween* s = record()) service_->placeCallback(*s, s->duration, std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::insertCallback(float atSeconds, std::function<void()> callback) {
    if (Tween* s = record()) service_->placeCallback(*s, std::max(0.0f, atSeconds), std::move(callback));
    return *this;
}

} // namespace wm
