/*
 * Runs two kinds of deferred work for components: delayed calls, kept sorted by due time, and
 * coroutines, kept in slots. A coroutine runs inside step(), which then records through arm() what
 * it waits for; the two resume passes later ask whether that wait is over. Callbacks may schedule,
 * start or stop work while a pass is under way, so calls leave the list before they run and
 * stopped routines are only marked until sweepRoutines() can destroy them.
 */
#include "platform/time/Scheduler.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace wm {

// start() takes the handles out of their Routine objects, so the slots own the coroutine frames
// and have to destroy them.
Scheduler::~Scheduler() {
    for (RoutineSlot& r : routines_) {
        if (r.coroutine) r.coroutine.destroy();
    }
}

void Scheduler::insertCall(DelayedCall call) {
    auto it =
        std::upper_bound(calls_.begin(), calls_.end(), call, [](const DelayedCall& a, const DelayedCall& b) {
            // Equal due times fall back to the sequence number, so such calls run in the order
            // they were scheduled.
            return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
        });
    calls_.insert(it, std::move(call));
}

// The delay counts in scaled time, and a negative one acts as 0. With an empty `fn`, runDueCalls()
// calls the owner's method by `name` instead.
void Scheduler::invoke(Component& owner, std::string name, float delay, float repeat,
                       std::function<void()> fn) {
    insertCall({Ref<Component>(owner), std::move(name), clock_.time + std::max(0.0f, delay), repeat,
                nextSequence_++, std::move(fn)});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view name) {
    const Ref<Component> ref(const_cast<Component*>(&owner));
    std::erase_if(calls_, [&](const DelayedCall& c) { return c.owner == ref && c.name == name; });
}

void Scheduler::cancelAllInvokes(const Component& owner) {
    const Ref<Component> ref(const_cast<Component*>(&owner));
    std::erase_if(calls_, [&](const DelayedCall& c) { return c.owner == ref; });
}

// A one-shot call has already left the list while it runs, so it is not reported from inside
// itself; a repeating one is, through its next entry.
bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
    const Ref<Component> ref(const_cast<Component*>(&owner));
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const DelayedCall& c) { return c.owner == ref && c.name == name; });
}

void Scheduler::runDueCalls() {
    // Calls scheduled while this runs wait for a later frame, even with a delay of 0.
    const std::uint64_t passLimit = nextSequence_;
    // Restarting from 0 after each call cannot run one twice: finished calls are gone, and new
    // ones carry a sequence number at or above the limit and are stepped over.
    std::size_t i = 0;
    while (i < calls_.size() && calls_[i].due <= clock_.time) {
        if (calls_[i].sequence >= passLimit) {
            ++i;
            continue;
        }
        // Taken out before it runs, because the callback may insert or cancel calls and so move
        // the elements. The erase also brings the next call to index `i`, so the `continue` below
        // skips nothing.
        DelayedCall call = std::move(calls_[i]);
        calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(i));
        Component* owner = call.owner.get();
        if (!owner || owner->object().destroyQueued()) continue;
        // The next round is queued before the callback runs, so cancelInvoke() from inside it ends
        // the repetition. It counts from the due time, not from now: a call due at 1.0 with repeat
        // 0.5 that runs at 2.2 is queued for 1.5. Its new sequence number holds it back until the
        // next pass, so missed rounds are caught up one per pass.
        if (call.repeat > 0) {
            DelayedCall next{call.owner,  call.name,       call.due + call.repeat,
                             call.repeat, nextSequence_++, call.fn};
            insertCall(std::move(next));
        }
        if (call.fn) {
            call.fn();
        } else {
            owner->callMethod(call.name);
        }
        i = 0; // the list may have changed under the call
    }
}

// An empty routine gives the handle 0. A routine that finishes without waiting still gets a real
// handle, but isRunning() is already false for it.
RoutineHandle Scheduler::start(Component& owner, std::string name, Routine routine) {
    if (!routine.valid()) return {};
    RoutineSlot slot;
    slot.handle = RoutineHandle{nextRoutineId_++};
    slot.owner = Ref<Component>(owner);
    slot.name = std::move(name);
    slot.coroutine = routine.release();
    routines_.push_back(std::move(slot));
    const RoutineHandle handle = routines_.back().handle;
    // A routine runs at once up to its first wait.
    step(routines_.size() - 1);
    return handle;
}

// Resumes one routine and returns whether it is still waiting afterwards. References to slots
// taken before this call may dangle after it, since a routine that starts another can make the
// vector reallocate.
bool Scheduler::step(std::size_t index) {
    const std::uint32_t id = routines_[index].handle.id;
    Routine::Handle h = routines_[index].coroutine;
    // Clears the old wait, so that a suspension that sets none reads as None, which ready() treats
    // like NextFrame.
    h.promise().wait = {};
    // Steps nest when a routine starts another, so the outer id is put back rather than 0. While
    // it is not 0, stop() only marks slots and leaves the vector's elements in place.
    const std::uint32_t outer = runningId_;
    runningId_ = id;
    h.resume();
    runningId_ = outer;
    // The routine may have started others: find it again by id.
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const RoutineSlot& r) { return r.handle.id == id; });
    RoutineSlot& slot = *it;
    if (slot.stopped || h.done()) {
        slot.stopped = true;
        return false;
    }
    arm(slot);
    return true;
}

// Turns a relative wait into a fixed time: waitSeconds(0.5) reached at time 2.0 is due at 2.5.
void Scheduler::arm(RoutineSlot& slot) {
    const RoutineWait& w = slot.coroutine.promise().wait;
    slot.suspendedFrame = clock_.frameCount;
    if (w.kind == RoutineWait::Kind::Seconds) slot.due = clock_.time + w.seconds;
    if (w.kind == RoutineWait::Kind::Realtime) slot.due = clock_.unscaledTime + w.seconds;
}

bool Scheduler::ready(const RoutineSlot& slot) const {
    const RoutineWait& w = slot.coroutine.promise().wait;
    // Even a wait of 0 seconds or a condition that is already true holds until a later frame.
    if (clock_.frameCount <= slot.suspendedFrame) return false;
    switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::Seconds:
        return clock_.time >= slot.due;
    case RoutineWait::Kind::Realtime:
        return clock_.unscaledTime >= slot.due;
    case RoutineWait::Kind::Condition:
        return w.pred(w.ctx);
    case RoutineWait::Kind::EndOfFrame:
        return false;
    }
    return false;
}

// An inactive owner ends its routines for good instead of pausing them. Delayed calls differ: they
// check only for destruction.
bool Scheduler::ownerGone(const RoutineSlot& slot) const {
    const Component* owner = slot.owner.get();
    return !owner || owner->object().destroyQueued() || !owner->object().activeInHierarchy();
}

void Scheduler::resumeRoutines() {
    // Routines started during the pass have already run to their first wait and lie beyond this
    // count.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineSlot& slot = routines_[i];
        if (slot.stopped) continue;
        if (ownerGone(slot)) {
            slot.stopped = true;
            continue;
        }
        if (slot.coroutine.promise().wait.kind == RoutineWait::Kind::EndOfFrame) continue;
        if (ready(slot)) step(i);
    }
    sweepRoutines();
}

// Does not ask ready(), so a routine that reaches endOfFrame() during resumeRoutines() goes on in
// the same frame. One that waits for it again here is not visited twice, as the pass moves on by
// index.
void Scheduler::resumeEndOfFrame() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineSlot& slot = routines_[i];
        if (slot.stopped || slot.coroutine.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        if (ownerGone(slot)) {
            slot.stopped = true;
            continue;
        }
        step(i);
    }
    sweepRoutines();
}

void Scheduler::sweepRoutines() {
    for (RoutineSlot& r : routines_) {
        // A routine cannot be destroyed from inside itself; it is swept after it returns.
        if (r.stopped && r.coroutine && r.handle.id != runningId_) {
            r.coroutine.destroy();
            r.coroutine = {};
        }
    }
    std::erase_if(routines_, [](const RoutineSlot& r) { return !r.coroutine; });
}

// Inside a running routine this only sets the mark, and a later sweep frees the frame. A routine
// that stops itself therefore runs on to its next wait or its end.
void Scheduler::stop(RoutineHandle handle) {
    for (RoutineSlot& r : routines_) {
        if (r.handle == handle) r.stopped = true;
    }
    if (runningId_ == 0) sweepRoutines();
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    const Ref<Component> ref(const_cast<Component*>(&owner));
    for (RoutineSlot& r : routines_) {
        if (r.owner == ref && r.name == name) r.stopped = true;
    }
    if (runningId_ == 0) sweepRoutines();
}

void Scheduler::stopAll(const Component& owner) {
    const Ref<Component> ref(const_cast<Component*>(&owner));
    for (RoutineSlot& r : routines_) {
        if (r.owner == ref) r.stopped = true;
    }
    if (runningId_ == 0) sweepRoutines();
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RoutineSlot& r) { return r.handle == handle && !r.stopped; });
}

std::size_t Scheduler::runningRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineSlot& r) { return !r.stopped; }));
}

} // namespace wm
