#pragma once
/// Canvas: the root of an interface drawn over the 3D scene.

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace wm {

class CanvasScaler;

/// A tree of interface elements covering the screen. Canvases are drawn in `sortingOrder`
/// (higher on top; equal orders in creation order) and hit-tested front to back. A canvas
/// under another canvas belongs to it, unless `overrideSorting` makes it a canvas of its own,
/// placed in its parent's rectangle but drawn and hit-tested in its own order.
/// Touches reach a canvas's controls only through a GraphicRaycaster on the same object.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    /// Screen pixels per canvas unit: the scaler's factor, 1 without a scaler.
    float scaleFactor() const;
    /// The canvas's rectangle in its own units (the screen divided by the scale factor), and
    /// the mapping to screen pixels. A nested canvas reports its place in its parent.
    void placement(UiRect& rect, UiSpace& space) const;
    /// Drawn and sorted by itself (a top canvas, or one overriding its parent's sorting).
    bool isRootCanvas() const;
};

} // namespace wm
