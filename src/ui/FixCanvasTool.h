#pragma once
/// FixCanvasTool: picks, once when it is created, whether the interface canvas scales with the
/// screen's width or its height, and converts screen pixels to canvas units and back for code
/// that places controls against the screen's edges. Sits on the object with the canvas scaler.

#include "core/MonoSingletonBase.h"
#include "platform/math/Math.h"

namespace wm {
class CanvasScaler;
}

namespace wendmoor {

class FixCanvasTool : public MonoSingletonBase<FixCanvasTool> {
public:
    void Init() override {}
    void awake() override { FixResolution(); }

    /// Match weight 0 (fit the width) when the reference shape is wider than the screen's,
    /// otherwise 1 (fit the height): the reference width stays visible on narrow screens, the
    /// reference height on wide ones.
    void FixResolution();
    /// Screen pixels to canvas units.
    float GetNewPosi(float value) const;
    wm::Vec3 GetNewPosi(const wm::Vec3& value) const;
    /// Canvas units to screen pixels.
    wm::Vec3 GetOldPosi(const wm::Vec3& value) const;

    /// The match weight FixResolution picks for a reference and a screen size.
    static float matchFor(wm::Vec2 reference, wm::Vec2 screen);
    /// Canvas units per screen pixel for a match weight (0: by width, otherwise by height).
    static float unitsPerPixel(float match, wm::Vec2 reference, wm::Vec2 screen);

private:
    wm::CanvasScaler* scaler() const;
    float factor() const;
};

} // namespace wendmoor
