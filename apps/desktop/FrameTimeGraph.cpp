#include "FrameTimeGraph.h"

#include <algorithm>

namespace wendmoor::desktop {

void FrameTimeGraph::record(float seconds) {
    seconds_[static_cast<std::size_t>(next_)] = seconds;
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

void FrameTimeGraph::fill(wm::gl::DrawList& list, int width, int height, float targetSeconds) const {
    // Sized for a 540-pixel-wide window and scaled with the target.
    const float unit = std::max(1.0f, float(width) / 540.0f);
    // The graph spans twice the target frame time.
    const float barWidth = 3 * unit, graphHeight = 90 * unit;
    const float pixelsPerMs = graphHeight / (2 * std::max(targetSeconds, 1e-3f) * 1000);
    const float left = 8 * unit, top = float(height) - 8 * unit;
    const float bottom = top - graphHeight;
    list.overlay.push_back({{left - 2 * unit, bottom - 2 * unit},
                            {left + kFrames * barWidth + 2 * unit, top + 2 * unit},
                            {0.05f, 0.05f, 0.1f, 0.6f}});
    for (int i = 0; i < count_; ++i) {
        const int index = (next_ - count_ + i + kFrames) % kFrames;
        const float seconds = seconds_[static_cast<std::size_t>(index)];
        const float barHeight = std::min(seconds * 1000 * pixelsPerMs, graphHeight);
        const wm::Color color = seconds <= targetSeconds * 1.05f ? wm::Color{0.3f, 0.9f, 0.4f, 0.9f}
                                : seconds <= targetSeconds * 2   ? wm::Color{1, 0.75f, 0.2f, 0.9f}
                                                                 : wm::Color{1, 0.25f, 0.2f, 0.9f};
        const float x = left + float(i) * barWidth;
        list.overlay.push_back({{x, bottom}, {x + barWidth - unit, bottom + barHeight}, color});
    }
    const float targetLine = bottom + targetSeconds * 1000 * pixelsPerMs;
    list.overlay.push_back(
        {{left, targetLine}, {left + kFrames * barWidth, targetLine + unit}, {1, 1, 1, 0.8f}});
}

} // namespace wendmoor::desktop
