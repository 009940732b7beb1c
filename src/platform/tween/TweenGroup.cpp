/*
 * Holds handles and ends their tweens together, emptying the list before it touches the first one.
 */
#include "platform/tween/TweenGroup.h"

#include <algorithm>
#include <utility>

namespace wm {

void TweenGroup::add(TweenHandle handle) {
    std::erase_if(handles_, [](const TweenHandle& h) { return !h.alive(); });
    handles_.push_back(handle);
}

void TweenGroup::killAll() {
    for (TweenHandle& handle : std::exchange(handles_, {}))
        handle.kill();
}

void TweenGroup::completeAll() {
    // With the list swapped out first, a completion may call add without disturbing this loop.
    for (TweenHandle& handle : std::exchange(handles_, {}))
        handle.complete();
}

std::size_t TweenGroup::running() const {
    return static_cast<std::size_t>(
        std::count_if(handles_.begin(), handles_.end(), [](const TweenHandle& h) { return h.alive(); }));
}

} // namespace wm
