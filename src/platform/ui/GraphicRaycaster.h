#pragma once
/// GraphicRaycaster: the switch that lets touches reach a canvas's controls.

#include "platform/ui/PointerTarget.h"

namespace wm {

class Graphic;

/// Sits on a canvas's object. While it is enabled, touches hit the canvas's graphics that are
/// raycast targets; disabled, the canvas lets every touch through (the panel manager switches
/// all of them off while a panel animates).
class GraphicRaycaster : public PointerTarget {
public:
    bool hitTest(Vec2 screenPosition) const override;
    /// The topmost graphic of this canvas under the point, or nullptr.
    Graphic* raycast(Vec2 screenPosition) const;
};

} // namespace wm
