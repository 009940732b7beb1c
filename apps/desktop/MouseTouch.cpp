/*
 * Translates mouse events into touch 0, using pressed_ and taken_ to remember whether a press is
 * held and who owns it, so a touch is ended only if it was begun.
 */
#include "MouseTouch.h"

namespace wendmoor::desktop {

void MouseTouch::setSizes(wm::Vec2 windowSize, wm::Vec2 framebufferSize) {
    // At least 1 each way, so toPixels never divides by zero.
    windowSize_ = glm::max(windowSize, wm::Vec2(1));
    framebufferSize_ = glm::max(framebufferSize, wm::Vec2(1));
}

wm::Vec2 MouseTouch::toPixels(double x, double y) const {
    const wm::Vec2 scale = framebufferSize_ / windowSize_;
    return {static_cast<float>(x) * scale.x, framebufferSize_.y - static_cast<float>(y) * scale.y};
}

void MouseTouch::press(double x, double y) {
    if (pressed_) return;
    pressed_ = true;
    last_ = toPixels(x, y);
    // Decided once per press, and an unset callback takes nothing.
    taken_ = takesPress && takesPress(last_);
    if (!taken_) input_.touchDown(0, last_);
}

void MouseTouch::move(double x, double y) {
    if (!pressed_ || taken_) return;
    last_ = toPixels(x, y);
    input_.touchMove(0, last_);
}

void MouseTouch::release(double x, double y) {
    if (!pressed_) return;
    pressed_ = false;
    last_ = toPixels(x, y);
    if (!taken_) input_.touchUp(0, last_);
}

void MouseTouch::cancel() {
    if (!pressed_) return;
    pressed_ = false;
    if (!taken_) input_.touchUp(0, last_);
}

} // namespace wendmoor::desktop
