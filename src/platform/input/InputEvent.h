#pragma once
/// InputEvent: one report a front end makes to the input (a finger down, moved or up, a key
/// down or up), as recorders keep it and replays report it again.

#include "platform/input/Input.h"

namespace wm {

struct InputEvent {
    enum class Kind : std::uint8_t { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };
    Kind kind = Kind::TouchDown;
    int fingerId = 0;
    /// Screen pixels, origin at the bottom left (touches only).
    Vec2 position{0, 0};
    Key key = Key::Escape; ///< keys only

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

} // namespace wm
