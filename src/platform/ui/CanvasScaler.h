#pragma once
/// CanvasScaler: how a canvas's units relate to screen pixels.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace wm {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

/// Sits on a canvas's object. With ScaleWithScreenSize, content is authored for
/// `referenceResolution` and scaled to the screen: by its width when `matchWidthOrHeight` is 0,
/// by its height when it is 1, and in between on a logarithmic blend of the two, so a screen
/// twice as wide and half as tall keeps the reference scale at 0.5.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;
    /// The factor of ConstantPixelSize.
    float scaleFactor = 1;

    /// Screen pixels per canvas unit for a screen of this size (1 for an empty screen).
    float scaleFor(Vec2 screenSize) const;
};

/// The blend of the scaler for plain numbers; the screen and reference sizes in pixels.
float canvasScale(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

} // namespace wm
