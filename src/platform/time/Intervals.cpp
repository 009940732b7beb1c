/*
 * Runs repeating callbacks from a list that advance() walks, adding the real frame time to each
 * live entry. Disposal only marks an entry, whether through dispose(), a lost owner or keepGoing,
 * and the end of advance() erases it. Callbacks can therefore add or dispose intervals during the
 * walk.
 */
#include "platform/time/Intervals.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace wm {

IntervalHandle Intervals::every(double periodSeconds, SceneObject& owner, std::function<void()> tick,
                                std::function<bool()> keepGoing) {
    auto e = std::make_unique<Entry>();
    e->handle = IntervalHandle{nextId_++};
    e->owner = Ref<SceneObject>(owner);
    e->period = std::max(periodSeconds, 1e-6);
    e->tick = std::move(tick);
    e->keepGoing = std::move(keepGoing);
    entries_.push_back(std::move(e));
    return entries_.back()->handle;
}

void Intervals::dispose(IntervalHandle handle) {
    for (auto& e : entries_) {
        if (e->handle == handle) e->disposed = true;
    }
}

bool Intervals::active(IntervalHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->handle == handle && !e->disposed && e->owner.alive();
    });
}

void Intervals::advance() {
    // Intervals added by a tick lie beyond this count and first gather time in the next call.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.disposed) continue;
        const SceneObject* owner = e.owner.get();
        if (!owner || owner->destroyQueued()) {
            e.disposed = true;
            continue;
        }
        // With a period of 0.1 s, a frame of 0.25 s ticks once and carries over min(0.15, 0.1) =
        // 0.1 s, so the next frame ticks again.
        e.elapsed += clock_.unscaledDeltaTime;
        if (e.elapsed + 1e-9 < e.period) continue;
        // One tick a frame at most; a short period does not pile up a backlog.
        e.elapsed = std::min(e.elapsed - e.period, e.period);
        if (e.keepGoing && !e.keepGoing()) {
            e.disposed = true;
            continue;
        }
        e.tick();
    }
    std::erase_if(entries_, [](const auto& e) { return e->disposed; });
}

} // namespace wm
