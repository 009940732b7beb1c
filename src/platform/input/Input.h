#pragma once
/// Input: the touches and keys of the current frame. Front ends (window, browser, bots)
/// report events as they happen; the engine latches them in step 1 of the frame.

#include "platform/math/Math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace wm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger. Positions are screen pixels, origin at the bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    /// Movement since the previous frame, in pixels.
    Vec2 deltaPosition{0, 0};
};

enum class Key : std::uint8_t { Escape, Home, Space, Enter, F3, Left, Right, Up, Down, Count };

struct InputEvent;

class Input {
public:
    // Reporting (front ends). A finger held without news is reported Stationary.
    void touchDown(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchUp(int fingerId, Vec2 position);
    void keyDown(Key key);
    void keyUp(Key key);
    /// Reports a recorded event again, as the call it stands for.
    void report(const InputEvent& event);
    /// Called with every report as it is made (a recorder); empty for none.
    void setReportTap(std::function<void(const InputEvent&)> tap) { tap_ = std::move(tap); }

    /// Step 1: this frame's touches and keys become current.
    void latch();

    // Reading (game code).
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int index) const;
    /// The key went down during this frame.
    bool getKeyDown(Key key) const { return keysDown_[static_cast<int>(key)]; }
    bool getKey(Key key) const { return keysHeld_[static_cast<int>(key)]; }
    /// Clears everything (held fingers and keys too).
    void reset();

private:
    struct Finger {
        int id;
        Vec2 position;
        Vec2 lastLatched;
        bool began;
        bool moved;
        bool ended;
        bool reported;
    };
    Finger* finger(int id);

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool keysPending_[static_cast<int>(Key::Count)] = {};
    bool keysDown_[static_cast<int>(Key::Count)] = {};
    bool keysHeld_[static_cast<int>(Key::Count)] = {};
    std::function<void(const InputEvent&)> tap_;
};

} // namespace wm
