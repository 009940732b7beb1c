#pragma once
/// ScrollRect: a scroll view, content larger than its viewport moved by dragging.

#include "platform/scene/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace wm {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

/// Dragging moves `content` inside `viewport` (the scroll view's own rectangle without one)
/// along the enabled axes. Clamped keeps the content covering the viewport; Elastic lets it
/// stretch past the edges and springs back over `elasticity` seconds; with `inertia` the
/// content glides on after the finger lifts, slowing by `decelerationRate` per second.
/// Clipping comes from a RectMask2D on the viewport. Positions are shares of the scroll range:
/// 0 shows the content's left (bottom) edge, 1 its right (top) edge.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Raised with the normalized position whenever the content moved.
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    /// Canvas units per second of the glide.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    void lateUpdate() override;
    void onInitializePotentialDrag(PointerEventData& data) override;
    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;

private:
    /// Viewport and content in the content's parent units.
    bool bounds(UiRect& view, UiRect& area) const;
    /// How far the content must move to cover the viewport again (0 when it does).
    Vec2 overshoot(Vec2 delta) const;
    void moveContent(Vec2 delta);
    /// Screen pixels per unit of the content's parent.
    Vec2 unitScale() const;

    bool dragging_ = false;
    Vec2 velocity_{0, 0};
    Vec2 dragStartContent_{0, 0};
    Vec2 dragStartPointer_{0, 0};
    Vec2 lastPosition_{0, 0};
};

} // namespace wm
