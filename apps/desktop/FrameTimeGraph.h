#pragma once
/// FrameTimeGraph: the F3 overlay, a bar per recent frame showing how long it took against
/// the target frame time.

#include "platform/gl/DrawList.h"

#include <array>

namespace wendmoor::desktop {

class FrameTimeGraph {
public:
    static constexpr int kFrames = 120;

    /// Adds one frame's duration in seconds.
    void record(float seconds);
    /// Appends the graph to the list's overlay, at the top left of a `width` × `height`
    /// target; bars are green within `targetSeconds`, amber within twice it, red beyond.
    void fill(wm::gl::DrawList& list, int width, int height, float targetSeconds) const;

private:
    std::array<float, kFrames> seconds_{};
    int next_ = 0;
    int count_ = 0;
};

} // namespace wendmoor::desktop
