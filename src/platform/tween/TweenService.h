#pragma once
/// Placeholder of the tween service; the tween module replaces it.

namespace wm {

class TweenService {
public:
    /// Step 7: advances every running tween by the frame's scaled and unscaled seconds.
    void advance(float /*scaledDt*/, float /*unscaledDt*/) {}
    /// Drops every tween (engine shutdown).
    void killAll() {}
};

} // namespace wm
