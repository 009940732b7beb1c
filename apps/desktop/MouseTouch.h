#pragma once
/// MouseTouch: the mouse as one finger. A press begins touch 0, moves while pressed move it,
/// the release ends it. Cursor positions come in window units from the top left; touches are
/// drawable pixels from the bottom left, so high-DPI windows report real pixels.

#include "platform/input/Input.h"

#include <functional>

namespace wendmoor::desktop {

class MouseTouch {
public:
    explicit MouseTouch(wm::Input& input) : input_(input) {}

    /// The window's size in screen units and its drawable size in pixels.
    void setSizes(wm::Vec2 windowSize, wm::Vec2 framebufferSize);
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    /// The window lost focus: a held touch ends where it last was.
    void cancel();
    bool pressed() const { return pressed_; }
    wm::Vec2 toPixels(double x, double y) const;

    /// Asked first at every press, in pixels: true takes the press (the host's overlay), and
    /// the press, its moves and its release never reach the game.
    std::function<bool(wm::Vec2)> takesPress;

private:
    wm::Input& input_;
    wm::Vec2 windowSize_{1, 1};
    wm::Vec2 framebufferSize_{1, 1};
    wm::Vec2 last_{0, 0};
    bool pressed_ = false;
    bool taken_ = false;
};

} // namespace wendmoor::desktop
