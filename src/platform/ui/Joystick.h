#pragma once
/// Joystick: the on-screen stick. A finger that comes down inside its area plants the stick's
/// base there; dragging away from the base moves the handle, up to `radius` pixels. Listeners
/// hear the touch come down and go up, and the drag start, every drag step and the drag end.

#include "platform/math/Math.h"
#include "platform/scene/Event.h"
#include "platform/ui/PointerTarget.h"

namespace wm {

/// Reads the engine's touches in update. One finger at a time: the first finger that comes
/// down inside `area` is followed until it lifts; other fingers are ignored meanwhile.
/// Events of one finger, in order: onTouchStart; then, once the finger has left the dead zone,
/// onMoveStart and an onMove for every frame it moved (including the first); when it lifts,
/// onMoveEnd (only after onMoveStart) and onTouchUp.
class Joystick : public PointerTarget {
public:
    /// Where a touch may start, as shares of the screen: x, y (bottom left corner), width, height.
    Vec4 area{0, 0, 1, 1};
    /// Pixels from the base at which the handle is fully out (value of length 1).
    float radius = 150;
    /// Share of `radius` a finger must travel before the drag starts (0…1).
    float deadZone = 0.1f;
    /// Drawn on screen. Hidden sticks still take touches while activated.
    bool visible = true;
    /// Takes touches. Switching it off mid-drag ends the drag (onMoveEnd, onTouchUp).
    bool activated = true;

    Event<> onTouchStart;
    Event<> onMoveStart;
    /// The handle's offset from the base divided by `radius`, length at most 1.
    Event<Vec2> onMove;
    Event<> onMoveEnd;
    Event<> onTouchUp;

    void update() override;
    void onDisable() override;
    /// Inside `area` while activated.
    bool hitTest(Vec2 screenPosition) const override;

    bool isVisible() const { return visible; }
    void setActivated(bool value) { activated = value; }
    /// A finger is held on the stick.
    bool pressed() const { return pressed_; }
    /// The held finger has left the dead zone.
    bool moving() const { return moving_; }
    /// The last value handed to onMove (zero when no drag runs).
    Vec2 value() const { return value_; }
    /// Screen pixels of the base and of the handle (where a renderer draws them).
    Vec2 basePosition() const { return base_; }
    Vec2 handlePosition() const { return base_ + value_ * radius; }

private:
    void press(int fingerId, Vec2 position);
    void drag(Vec2 position);
    void release();

    bool pressed_ = false;
    bool moving_ = false;
    int fingerId_ = 0;
    Vec2 base_{0, 0};
    Vec2 last_{0, 0};
    Vec2 value_{0, 0};
};

} // namespace wm
