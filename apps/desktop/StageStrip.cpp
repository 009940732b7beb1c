#include "StageStrip.h"

#include <algorithm>

namespace wendmoor::desktop {

void fillStageStrip(int stage, int width, int height, wm::gl::DrawList& list) {
    if (width <= 0 || height <= 0) return;
    // Laid out for a 540-pixel-wide window and scaled with it, like the frame-time graph.
    const float u = std::max(0.4f, float(width) / 540.0f);
    // Under the graph and its line of numbers (which end 46 units below the top).
    const float top = float(height) - 49 * u;
    for (int i = 0; i < kStageCount; ++i) {
        const float x = 8 * u + float(i) * 22 * u;
        const wm::Color color =
            i == stage ? wm::Color{0.4f, 0.8f, 1, 0.95f} : wm::Color{0.05f, 0.05f, 0.1f, 0.6f};
        list.overlay.push_back({{x, top - 7 * u}, {x + 18 * u, top}, color});
    }
}

} // namespace wendmoor::desktop
