#pragma once
/// RectMask2D: clips everything below an element to its rectangle.

#include "platform/scene/Component.h"

namespace wm {

/// Graphics under this object are drawn only inside its rectangle and are hit by touches only
/// there (a scroll view's viewport carries one). Masks inside masks clip to their overlap.
class RectMask2D : public Component {};

} // namespace wm
