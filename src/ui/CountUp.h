#pragma once
/// A number label that counts to each new value instead of jumping to it: the HUD's and the
/// shop's jewel counters and the upgrade buttons' values.

#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace wm {
class Component;
class Text;
} // namespace wm

namespace wendmoor {

/// Counts `shown` in whole numbers from where it is now to `to` over `seconds`, writing every
/// step into `label`. `owner` holds both and owns the tween: the count ends silently with it.
wm::TweenHandle countTo(wm::Component& owner, int& shown, const wm::Ref<wm::Text>& label, int to,
                        float seconds = 0.2f);

} // namespace wendmoor
