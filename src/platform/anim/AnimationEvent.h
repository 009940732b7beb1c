#pragma once
/// AnimationEvent: a named call placed at a time in a clip. When playback passes the time, the
/// animator calls the method of that name (Component::callMethod) on the enabled components of
/// its own object, passing `argument`.

#include <string>

namespace wm {

struct AnimationEvent {
    /// Seconds from the clip start, 0…length.
    float time = 0;
    /// Name of the method called ("Step", "OnMadeDamage", …).
    std::string function;
    /// Text handed to the method ("" when the clip gives none).
    std::string argument;
};

} // namespace wm
