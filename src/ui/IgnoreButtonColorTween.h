#pragma once
/// IgnoreButtonColorTween: a marker on a graphic's object that keeps the graphic out of its
/// button's press darkening (an icon that must keep its colours, a badge).

#include "platform/scene/Component.h"

namespace wendmoor {

class IgnoreButtonColorTween : public wm::Component {};

} // namespace wendmoor
