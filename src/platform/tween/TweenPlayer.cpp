/*
 * Turns a local time into a loop number and a fraction of that loop, then writes the value for
 * that point. goTo checks the record and its target, goToLive does the time arithmetic, and render
 * hands plain tweens to TweenTargets or moves a sequence's children, which come back through goTo
 * with local times of their own. Callbacks run in the middle of this and may kill the record, so
 * its state is read again after startUp, render and onUpdate.
 */
#include "platform/tween/TweenPlayer.h"

#include "platform/tween/TweenPool.h"
#include "platform/tween/TweenTargets.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wm {
namespace {

bool alive(const Tween& t) {
    return t.state == TweenState::Alive;
}

bool forwardLoop(const Tween& t, int loop) {
    return t.loopType != LoopType::Yoyo || loop % 2 == 0;
}

/// Eased progress of a loop at linear `fraction`; yoyo loops run back along the same curve.
/// Linear progress, the curve of most endless loops, is worked out here, ends as the curve has them.
float progressAt(const Tween& t, int loop, float fraction) {
    // In the second loop of a yoyo, fraction 0.25 becomes 0.75.
    const float x = forwardLoop(t, loop) ? fraction : 1 - fraction;
    if (t.ease == Ease::Linear) return !(x > 0) ? 0.0f : x >= 1 ? 1.0f : x;
    return evaluateEase(t.ease, x);
}

} // namespace

double TweenPlayer::playLength(const Tween& t) {
    // Tested before the endless case, so a zero duration has length 0 whatever its loops, and
    // goToLive finishes it without dividing by zero.
    if (t.duration <= 0) return 0;
    if (t.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(t.duration) * std::max(1, t.loops);
}

int TweenPlayer::loopAt(const Tween& t, double seconds) {
    const double local = seconds - t.delay;
    if (t.duration <= 0 || local <= 0) return 0;
    const int loop = static_cast<int>(std::floor(local / t.duration));
    // The exact end belongs to the last loop: with duration 2 and 3 loops, 6 seconds give floor 3,
    // capped to 2.
    return t.loops < 0 ? loop : std::min(loop, std::max(1, t.loops) - 1);
}

bool TweenPlayer::goTo(Tween& t, double seconds) {
    if (!alive(t)) return false;
    if (t.bound && !t.target.alive()) {
        pool_.retire(t);
        return false;
    }
    return goToLive(t, seconds);
}

bool TweenPlayer::goToLive(Tween& t, double seconds) {
    const double before = t.time;
    // A fresh record passes even at time 0, because it still has to start up.
    if (t.started && seconds == before) return false;
    t.time = seconds;
    const double local = seconds - t.delay;
    if (local < 0) {
        // Rewound into the delay by a sequence: show the start again.
        if (t.started && before > t.delay) render(t, 0, 0);
        t.atEnd = false;
        return false;
    }
    if (!t.started) {
        startUp(t);
        if (!alive(t)) return false;
    }
    const double length = playLength(t);
    const bool finished = local >= length;
    int loop = 0;
    float fraction = 1;
    // At the end the fraction stays 1 in the last loop, instead of 0 in a loop that does not
    // exist. Before it, duration 2 at 5 seconds gives loop 2, fraction 0.5.
    if (finished) {
        loop = std::max(1, t.loops) - 1;
    } else {
        loop = static_cast<int>(std::floor(local / t.duration));
        fraction = static_cast<float>((local - loop * static_cast<double>(t.duration)) / t.duration);
    }
    render(t, loop, fraction);
    if (!alive(t)) return false;
    if (t.onUpdate) t.onUpdate();
    // atEnd lets the end be reported once per arrival; moving back before it clears the flag, so a
    // replay reports again.
    const bool reachedEnd = finished && !t.atEnd;
    t.atEnd = finished;
    return reachedEnd && alive(t);
}

void TweenPlayer::startUp(Tween& t) {
    t.started = true;
    if (t.kind == TweenKind::Sequence) {
        std::stable_sort(t.items.begin(), t.items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.at < b.at; });
        t.playedLoop = 0;
        // Before 0, so that callbacks placed at 0 pass the `from < item.at` test.
        t.playedAt = -1;
    } else {
        TweenTargets::captureStart(t);
    }
    if (t.onStart) t.onStart();
}

void TweenPlayer::render(Tween& t, int loop, float fraction) {
    const float progress = progressAt(t, loop, fraction);
    if (t.kind == TweenKind::Sequence) {
        // The clamp keeps an ease that overshoots from moving the children outside the sequence.
        renderSequence(t, loop, t.duration * std::clamp(static_cast<double>(progress), 0.0, 1.0));
        return;
    }
    TweenTargets::apply(t, t.loopType == LoopType::Incremental ? loop : 0, progress);
}

void TweenPlayer::renderSequence(Tween& s, int loop, double position) {
    const double length = s.duration;
    bool fire = true;
    if (loop < s.playedLoop) {
        // Rewound by an outer sequence: back to the start quietly, then play up to `position`.
        moveChildren(s, s.playedAt, 0, false);
        s.playedLoop = 0;
        s.playedAt = 0;
        fire = false;
    }
    // Loops skipped by a long step are played through one by one, so their callbacks are not lost.
    while (s.playedLoop < loop && alive(s)) {
        moveChildren(s, s.playedAt, forwardLoop(s, s.playedLoop) ? length : 0, fire);
        ++s.playedLoop;
        if (s.loopType == LoopType::Yoyo) {
            s.playedAt = forwardLoop(s, s.playedLoop) ? 0 : length; // turn around where it is
        } else {
            moveChildren(s, length, 0, false); // rewind for the next loop
            s.playedAt = -1;
        }
    }
    if (!alive(s)) return;
    moveChildren(s, s.playedAt, position, fire);
    s.playedAt = position;
}

void TweenPlayer::moveChildren(Tween& s, double from, double to, bool fire) {
    if (to >= from) {
        moveChildrenForward(s, from, to, fire);
    } else {
        moveChildrenBackward(s, from, to, fire);
    }
}

void TweenPlayer::moveChildrenForward(Tween& s, double from, double to, bool fire) {
    // In start order, so that of two children on one property the later one writes last.
    for (std::size_t i = 0; i < s.items.size() && alive(s); ++i) {
        const SequenceItem item = s.items[i];
        if (item.at > to) break;
        if (item.tween == kNoTween) {
            // The start is excluded and the end included: a callback at 1 fires on the move 0.9 to
            // 1, not on 1 to 1.1.
            if (fire && from < item.at) call(s, item.callback);
            continue;
        }
        Tween& child = pool_.at(item.tween);
        if (pool_.at(item.tween).state != TweenState::Alive) continue;
        if (goTo(child, std::clamp(to - item.at, 0.0, item.span)) && fire && child.onComplete)
            child.onComplete();
    }
}

void TweenPlayer::moveChildrenBackward(Tween& s, double from, double to, bool fire) {
    // In reverse start order, so that the earlier child's value is the one left standing.
    for (std::size_t i = s.items.size(); i-- > 0 && alive(s);) {
        const SequenceItem item = s.items[i];
        if (item.at > from) continue;
        if (item.tween == kNoTween) {
            if (fire && to <= item.at && item.at < from) call(s, item.callback);
            continue;
        }
        Tween& child = pool_.at(item.tween);
        // A child not yet started is left alone, as moving it would take its start values now.
        if (child.state == TweenState::Alive && child.started)
            goTo(child, std::clamp(to - item.at, 0.0, item.span));
    }
}

void TweenPlayer::call(Tween& s, std::uint32_t callback) {
    if (callback < s.calls.size() && s.calls[callback]) s.calls[callback]();
}

} // namespace wm
