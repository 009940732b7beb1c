#pragma once
/// RectTransform: where an interface element sits inside its parent's rectangle.

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace wm {

/// The placement of one element, in the units of its canvas (reference pixels once the canvas
/// is scaled). Each anchor is a share of the parent's rectangle (0, 0 its bottom left, 1, 1 its
/// top right); anchors that differ stretch the element with the parent. The element's own size
/// is the anchors' span plus `sizeDelta`; its `pivot` (a share of its own rectangle) sits at
/// `anchoredPosition` from the anchors' reference point.
///
/// The object's transform adds on top: its local position (x, y) moves the rectangle (panels
/// slide this way), its local scale scales the element and everything under it about the pivot.
/// Its rotation is not used.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    /// The bottom left corner's distance from the lower anchor, and the top right corner's from
    /// the upper anchor. Setting them keeps the other corner where it is.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
    void setOffsetMin(Vec2 value);
    void setOffsetMax(Vec2 value);
    /// Anchors at the corners of the parent, no offsets: fills the parent.
    void stretchToParent();
    /// Sets the size along one axis (0 x, 1 y) whatever the anchors' span is.
    void setSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle inside a parent rectangle, in the parent's units, before the object's own
    /// local position and scale.
    UiRect rectIn(const UiRect& parent) const;
    /// The element's rectangle in screen pixels now, worked out from its canvas down.
    UiRect screenRect() const;
    /// The element's rectangle in its own units and the mapping of those units to the screen.
    void placement(UiRect& rect, UiSpace& space) const;
};

} // namespace wm
