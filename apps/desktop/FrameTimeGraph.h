#pragma once
/// FrameTimeGraph: the F3 overlay, a bar per recent frame showing how long it took against
/// the target frame time, with the median and the worst of those frames written under it.

#include "platform/gl/DrawList.h"

#include <array>
#include <string>

namespace wendmoor::desktop {

class FrameTimeGraph {
public:
    /// Four seconds at the game's 30 frames a second.
    static constexpr int kFrames = 120;

    /// Adds one frame's duration in seconds.
    void record(float seconds);
    /// Of the recorded frames (at most the last kFrames): the median and the longest, in
    /// seconds; 0 before any frame.
    float medianSeconds() const;
    float worstSeconds() const;
    /// The line written under the bars: "MED 16.7 MS  MAX 33.4 MS".
    std::string summary() const;

    /// Appends the graph to the list's overlay in the top left corner of a `width` × `height`
    /// target, beside the level title and above the power bar and the duel's health bars, so it
    /// covers none of the HUD; bars are green within `targetSeconds`, amber within twice it,
    /// red beyond.
    void fill(wm::gl::DrawList& list, int width, int height, float targetSeconds) const;
    /// The corner the graph and its text keep to, as shares of the target's width and height
    /// measured from the top left.
    static constexpr float kMaxWidthShare = 0.25f, kMaxHeightShare = 0.075f;

private:
    std::array<float, kFrames> seconds_{};
    int next_ = 0;
    int count_ = 0;
};

/// Writes `text` (digits, '.', space and the capitals of "MED", "MAX" and "MS") into the overlay
/// with its bottom left at (x, y), `pixel` screen pixels per dot of a 3 × 5 dot font; other
/// characters leave a blank. Returns the width written.
float drawOverlayText(wm::gl::DrawList& list, const std::string& text, float x, float y, float pixel,
                      const wm::Color& color);

} // namespace wendmoor::desktop
