#pragma once
/// Intervals: repeating timers on unscaled (real) time, bound to the life of a scene object.
/// They tick in step 10 of the frame, at most once per frame, and ignore the time scale.

#include "platform/scene/Ref.h"
#include "platform/time/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wm {

class SceneObject;

struct IntervalHandle {
    std::uint32_t id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(IntervalHandle, IntervalHandle) = default;
};

class Intervals {
public:
    explicit Intervals(const Clock& clock) : clock_(clock) {}

    /// Calls `tick` every `periodSeconds` of real time while `owner` lives and, when given,
    /// while `keepGoing()` is true (checked before each tick; false disposes the interval).
    IntervalHandle every(double periodSeconds, SceneObject& owner, std::function<void()> tick,
                         std::function<bool()> keepGoing = {});
    void dispose(IntervalHandle handle);
    bool active(IntervalHandle handle) const;
    /// Step 10.
    void advance();
    std::size_t count() const { return entries_.size(); }

private:
    struct Entry {
        IntervalHandle handle;
        Ref<SceneObject> owner;
        double period;
        double elapsed = 0;
        std::function<void()> tick;
        std::function<bool()> keepGoing;
        bool disposed = false;
    };
    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_; // stable while a tick runs
    std::uint32_t nextId_ = 1;
};

} // namespace wm
