/*
 * Turns raw touches into stick events by polling in update: press plants the base, drag derives
 * the value, release clears it. pressed_ chooses between looking for a new finger and following
 * the one in fingerId_, and last_ keeps a resting finger from raising further moves. Losing
 * activation or being disabled ends a held touch through the same release, so listeners still get
 * the closing events.
 */
#include "platform/ui/Joystick.h"

#include "platform/scene/Engine.h"
#include "platform/system/SystemInfo.h"

namespace wm {

void Joystick::update() {
    if (!activated) {
        if (pressed_) release();
        return;
    }
    const Input& input = engine().input();
    if (!pressed_) {
        for (const Touch& t : input.touches()) {
            if (t.phase == TouchPhase::Began && hitTest(t.position)) {
                press(t.fingerId, t.position);
                return;
            }
        }
        return;
    }
    for (const Touch& t : input.touches()) {
        if (t.fingerId != fingerId_) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // A lift may carry a new position, so that last step is reported before the end
            // events.
            if (t.position != last_) drag(t.position);
            release();
        } else if (t.position != last_) {
            drag(t.position);
        }
        return;
    }
    // The finger vanished without an end (input reset): let go.
    release();
}

void Joystick::onDisable() {
    if (pressed_) release();
}

bool Joystick::hitTest(Vec2 p) const {
    if (!activated) return false;
    const SystemInfo& screen = SystemInfo::current();
    const float w = static_cast<float>(screen.screenWidth);
    const float h = static_cast<float>(screen.screenHeight);
    const float x0 = area.x * w, y0 = area.y * h;
    return p.x >= x0 && p.y >= y0 && p.x <= x0 + area.z * w && p.y <= y0 + area.w * h;
}

void Joystick::press(int fingerId, Vec2 position) {
    pressed_ = true;
    moving_ = false;
    fingerId_ = fingerId;
    base_ = last_ = position;
    value_ = Vec2{0, 0};
    onTouchStart.raise();
}

void Joystick::drag(Vec2 position) {
    last_ = position;
    const Vec2 offset = position - base_;
    const float distance = glm::length(offset);
    if (!moving_) {
        // With radius 150 and deadZone 0.1 the drag starts beyond 15 pixels.
        if (radius <= 0 || distance <= deadZone * radius) return;
        moving_ = true;
        onMoveStart.raise();
    }
    value_ = radius > 0 ? offset / radius : Vec2{0, 0};
    if (glm::length(value_) > 1) value_ = glm::normalize(value_);
    onMove.raise(value_);
}

void Joystick::release() {
    const bool wasMoving = moving_;
    // State is cleared before the events, so a listener that asks pressed() or value() sees the
    // stick at rest.
    pressed_ = moving_ = false;
    value_ = Vec2{0, 0};
    if (wasMoving) onMoveEnd.raise();
    onTouchUp.raise();
}

} // namespace wm
