/*
 * Forwards fluent calls on a tween handle to the pooled record the handle names. Every call looks
 * the record up again by index and generation, so a handle whose tween has died finds nothing and
 * the call falls through. Calls that change how a tween plays go through a stricter lookup that
 * refuses the children of a sequence. Setters return the concrete handle type, so a chain keeps
 * going even on a dead handle.
 */
#include "platform/tween/BasicTweenHandle.h"

#include "platform/log/Log.h"
#include "platform/scene/Object.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>

namespace wm {

template <class Self> Tween* BasicTweenHandle<Self>::record() const {
    return service_ ? service_->find(index_, generation_) : nullptr;
}

// A dead handle yields nullptr silently; only a live child of a sequence logs, with `what` as the
// verb of the message.
template <class Self> Tween* BasicTweenHandle<Self>::topLevel(const char* what) const {
    Tween* t = record();
    if (t && t->parent != kNoTween) {
        log::warning("tween: {} a tween inside a sequence is up to the sequence", what);
        return nullptr;
    }
    return t;
}

template <class Self> bool BasicTweenHandle<Self>::alive() const {
    return record() != nullptr;
}

template <class Self> bool BasicTweenHandle<Self>::isPlaying() const {
    const Tween* t = record();
    return t && !t->paused;
}

template <class Self> float BasicTweenHandle<Self>::duration() const {
    const Tween* t = record();
    return t ? t->duration : 0.0f;
}

template <class Self> Self& BasicTweenHandle<Self>::pause() {
    if (Tween* t = topLevel("pausing")) t->paused = true;
    return self();
}

template <class Self> Self& BasicTweenHandle<Self>::play() {
    if (Tween* t = topLevel("playing")) t->paused = false;
    return self();
}

template <class Self> void BasicTweenHandle<Self>::kill(bool complete) {
    // A record can only have been found through `service_`, so the pointer needs no check of its
    // own here.
    if (Tween* t = topLevel("killing")) service_->stop(*t, complete);
}

template <class Self> Self& BasicTweenHandle<Self>::setEase(Ease ease) {
    if (Tween* t = record()) t->ease = ease;
    return self();
}

template <class Self> Self& BasicTweenHandle<Self>::setDelay(float seconds) {
    Tween* t = topLevel("delaying");
    if (t && t->started) log::warning("tween: the delay cannot change once the tween runs");
    // NaN and infinity become no delay, since an infinite one would never run out; negative values
    // clamp to 0 too.
    if (t && !t->started) t->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return self();
}

template <class Self> Self& BasicTweenHandle<Self>::setLoops(int count, LoopType type) {
    if (Tween* t = topLevel("looping")) {
        // Any negative count is stored as −1, and 0 becomes 1: setLoops(0) plays once,
        // setLoops(-5) runs forever.
        t->loops = count < 0 ? -1 : std::max(1, count);
        t->loopType = type;
    }
    return self();
}

template <class Self> Self& BasicTweenHandle<Self>::setId(const TweenId& id) {
    if (Tween* t = record()) t->id.assign(id);
    return self();
}

template <class Self> Self& BasicTweenHandle<Self>::setIgnoreTimeScale(bool ignore) {
    if (Tween* t = record()) t->ignoreTimeScale = ignore;
    return self();
}

template <class Self> Self& BasicTweenHandle<Self>::bindTo(Object& owner) {
    Tween* t = record();
    // For a transform tween `target` is the object that `transform` belongs to, so rebinding would
    // part the two.
    if (t && t->transform) {
        log::warning("tween: a transform tween already lives as long as its object");
    } else if (t) {
        t->target = Ref<Object>(&owner);
        t->bound = true;
    }
    return self();
}

template <class Self> Self& BasicTweenHandle<Self>::onStart(std::function<void()> callback) {
    if (Tween* t = record()) t->onStart = std::move(callback);
    return self();
}

template <class Self> Self& BasicTweenHandle<Self>::onUpdate(std::function<void()> callback) {
    if (Tween* t = record()) t->onUpdate = std::move(callback);
    return self();
}

template <class Self> Self& BasicTweenHandle<Self>::onComplete(std::function<void()> callback) {
    if (Tween* t = record()) t->onComplete = std::move(callback);
    return self();
}

// The member bodies exist only in this source file, so each handle type must be instantiated here.
// A new `Self` without its own line would fail to link.
template class BasicTweenHandle<TweenHandle>;
template class BasicTweenHandle<SequenceHandle>;

} // namespace wm
