#pragma once
/// Clock: the engine's times for the current frame.

#include <cstdint>

namespace wm {

struct Clock {
    /// Scaled game time in seconds since start; stands still at timeScale 0.
    double time = 0;
    /// Scaled seconds of this frame (the fixed step inside fixedUpdate).
    float deltaTime = 0;
    /// Real seconds since start, unaffected by timeScale.
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    /// Number of the current frame: 1 during the first frame, 0 before any.
    std::int64_t frameCount = 0;
    /// Seconds of one physics step.
    float fixedDeltaTime = 0.02f;
    /// Scaled time of the current or last fixed step.
    double fixedTime = 0;
    /// Frames per second the game asks for; −1 means as fast as possible.
    int targetFrameRate = -1;
    /// A frame longer than this counts as this long (keeps a stall from running many steps).
    float maximumDeltaTime = 1.0f / 3.0f;
    /// True while fixedUpdate and the physics step run.
    bool inFixedStep = false;
};

} // namespace wm
