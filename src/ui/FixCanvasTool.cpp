/*
 * Sets the canvas scaler's match weight from the screen's shape and converts lengths by the factor
 * that follows from it. FixResolution stores the weight in the scaler; each conversion reads it
 * back together with the current screen size, so the weight has to be set first. Without a scaler,
 * values pass through unchanged.
 */
#include "ui/FixCanvasTool.h"

#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/CanvasScaler.h"

namespace wendmoor {
namespace {

wm::Vec2 screenSize() {
    const wm::SystemInfo& system = wm::SystemInfo::current();
    return {static_cast<float>(system.screenWidth), static_cast<float>(system.screenHeight)};
}

} // namespace

// A 1080x1920 reference has ratio 0.5625: a 1080x2400 screen (0.45) gives 0, a 1536x2048 one
// (0.75) gives 1.
float FixCanvasTool::matchFor(wm::Vec2 reference, wm::Vec2 screen) {
    if (reference.y <= 0 || screen.y <= 0) return 1;
    return reference.x / reference.y > screen.x / screen.y ? 0.0f : 1.0f;
}

float FixCanvasTool::unitsPerPixel(float match, wm::Vec2 reference, wm::Vec2 screen) {
    if (match != 0) return screen.y > 0 ? reference.y / screen.y : 1;
    return screen.x > 0 ? reference.x / screen.x : 1;
}

wm::CanvasScaler* FixCanvasTool::scaler() const {
    return object().getComponent<wm::CanvasScaler>();
}

void FixCanvasTool::FixResolution() {
    if (wm::CanvasScaler* s = scaler())
        s->matchWidthOrHeight = matchFor(s->referenceResolution, screenSize());
}

float FixCanvasTool::factor() const {
    wm::CanvasScaler* s = scaler();
    if (!s) return 1;
    return unitsPerPixel(s->matchWidthOrHeight, s->referenceResolution, screenSize());
}

float FixCanvasTool::GetNewPosi(float value) const {
    return value * factor();
}

wm::Vec3 FixCanvasTool::GetNewPosi(const wm::Vec3& value) const {
    return value * factor();
}

wm::Vec3 FixCanvasTool::GetOldPosi(const wm::Vec3& value) const {
    return value / factor();
}

} // namespace wendmoor
