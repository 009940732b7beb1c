#pragma once
/// PointerTarget: an interface element that catches touches on part of the screen.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace wm {

/// The base of every component that takes touches away from the game world. The event system
/// asks each active, enabled target whether a screen point falls on it.
class PointerTarget : public Component {
public:
    /// Whether `screenPosition` (pixels, origin at the bottom left) lies on this element now.
    virtual bool hitTest(Vec2 screenPosition) const = 0;
};

} // namespace wm
