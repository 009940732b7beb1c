#pragma once

namespace wm {

/// The steps of one engine frame, in the order `Engine::frame` runs them.
enum class FramePhase : int {
    Input = 1,  ///< touches and keys latched, queued host messages delivered
    SceneSwap,  ///< a scene loaded in an earlier frame replaces the current one
    Start,      ///< newly enabled components are started
    FixedSteps, ///< fixed updates and physics steps, as many as the elapsed time holds
    Update,     ///< every live component's update
    Timers,     ///< due delayed calls, then waiting routines
    Tweens,     ///< tweens advance
    LateUpdate, ///< every live component's late update
    EndOfFrame, ///< routines waiting for the end of the frame
    Intervals,  ///< repeating interval callbacks
    Destroy,    ///< objects and components destroyed during the frame go
};

} // namespace wm
