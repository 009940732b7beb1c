#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace wm {

float canvasScale(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending the logarithms keeps the blend symmetric: halving one side and doubling the
    // other cancels out at 0.5.
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    return std::exp2(lerp(byWidth, byHeight, clamp01(matchWidthOrHeight)));
}

float CanvasScaler::scaleFor(Vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return canvasScale(screenSize, referenceResolution, matchWidthOrHeight);
}

} // namespace wm
