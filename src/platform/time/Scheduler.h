#pragma once
/// Scheduler: delayed calls by name and routines, each bound to the life of a component.

#include "platform/scene/Ref.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Delayed calls (scaled time).
    void invoke(Component& owner, std::string name, float delay, float repeat, std::function<void()> fn);
    void cancelInvoke(const Component& owner, std::string_view name);
    void cancelAllInvokes(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view name) const;
    /// Step 6, first half: runs the calls that are due, earliest first.
    void runDueCalls();

    // Routines.
    RoutineHandle start(Component& owner, std::string name, Routine routine);
    void stop(RoutineHandle handle);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    /// Step 6, second half: resumes routines whose wait is over.
    void resumeRoutines();
    /// Step 9: resumes routines waiting for the end of the frame.
    void resumeEndOfFrame();

    std::size_t pendingCalls() const { return calls_.size(); }
    std::size_t runningRoutines() const;

private:
    struct DelayedCall {
        Ref<Component> owner;
        std::string name;
        double due;
        float repeat;
        std::uint64_t sequence;
        std::function<void()> fn;
    };
    struct RoutineSlot {
        RoutineHandle handle;
        Ref<Component> owner;
        std::string name;
        Routine::Handle coroutine;
        double due = 0;
        std::int64_t suspendedFrame = 0;
        bool stopped = false;
    };

    void insertCall(DelayedCall call);
    void arm(RoutineSlot& slot);
    bool ready(const RoutineSlot& slot) const;
    /// Resumes one slot; returns false when the routine finished or was stopped.
    bool step(std::size_t index);
    void sweepRoutines();
    bool ownerGone(const RoutineSlot& slot) const;

    const Clock& clock_;
    std::vector<DelayedCall> calls_; // sorted by (due, sequence)
    std::uint64_t nextSequence_ = 1;
    std::vector<RoutineSlot> routines_;
    std::uint32_t nextRoutineId_ = 1;
    std::uint32_t runningId_ = 0;
};

} // namespace wm
