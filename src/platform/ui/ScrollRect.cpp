/*
 * Moves the content by changing its anchoredPosition, from a drag, a spring-back or a glide. The
 * drag callbacks place the content relative to where the drag started, while lateUpdate measures
 * its speed; once the drag ends, lateUpdate uses that speed to glide or pulls the content back to
 * the edge. Both rely on overshoot for the correction at the edges, and both go through
 * moveContent, which drops disabled axes and tells listeners. Geometry is compared in the units of
 * the content's parent, the same units anchoredPosition uses.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/scene/Engine.h"
#include "platform/ui/CanvasTree.h"
#include "platform/ui/PointerEventData.h"

#include <cmath>

namespace wm {
namespace {

/// How far a rubber band lets the content go when pulled `overStretch` past the edge.
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below viewSize: a pull of 100 in a view of 400 gives about
    // 48.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

UiSpace parentSpaceOf(const RectTransform& rt) {
    const Transform* parent = rt.object().transform().parent();
    return parent ? nodeOf(parent->object()).space : UiSpace{};
}

} // namespace

bool ScrollRect::bounds(UiRect& view, UiRect& area) const {
    const RectTransform* c = content.get();
    if (!c) return false;
    const RectTransform* v = viewport.get() ? viewport.get() : object().getComponent<RectTransform>();
    if (!v) return false;
    // The two rectangles may sit under different parents, so both go to the screen and back into
    // one shared space before they are compared.
    const UiSpace space = parentSpaceOf(*c);
    const UiRect viewScreen = v->screenRect(), areaScreen = c->screenRect();
    view = UiRect::fromMinMax(space.unapply(viewScreen.min()), space.unapply(viewScreen.max()));
    area = UiRect::fromMinMax(space.unapply(areaScreen.min()), space.unapply(areaScreen.max()));
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    UiRect view, area;
    if (!bounds(view, area)) return {0, 0};
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        const float range = area.size()[a] - view.size()[a];
        // A view from 0 to 400 over content from -150 to 850 has a range of 600 and gives 150 /
        // 600 = 0.25. Content pulled past an edge gives a value outside 0…1.
        out[a] = range > kEpsilon ? (view.min()[a] - area.min()[a]) / range
                                  : (view.min()[a] > area.min()[a] ? 1.0f : 0.0f);
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    UiRect view, area;
    if (!bounds(view, area)) return;
    Vec2 delta{0, 0};
    for (int a = 0; a < 2; ++a) {
        const float range = std::max(0.0f, area.size()[a] - view.size()[a]);
        delta[a] = (view.min()[a] - position[a] * range) - area.min()[a];
    }
    moveContent(delta);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

Vec2 ScrollRect::overshoot(Vec2 delta) const {
    UiRect view, area;
    if (!bounds(view, area) || !content) return {0, 0};
    const Vec2 pivot = content->pivot;
    Vec2 out{0, 0};
    for (int a = 0; a < 2; ++a) {
        // Content smaller than the viewport counts as viewport-sized about its pivot.
        const float size = std::max(area.size()[a], view.size()[a]);
        // Content 200 high in a view of 400 with pivot y 1 is extended 200 downwards, so its top
        // is what gets held to the view's top.
        const float lo = area.min()[a] + delta[a] - (size - area.size()[a]) * pivot[a];
        const float hi = lo + size;
        // As size is at least the view's, a gap on the low side rules out one on the high side,
        // and one correction per axis is enough.
        if (lo > view.min()[a])
            out[a] = view.min()[a] - lo;
        else if (hi < view.max()[a])
            out[a] = view.max()[a] - hi;
    }
    if (!horizontal) out.x = 0;
    if (!vertical) out.y = 0;
    return out;
}

void ScrollRect::moveContent(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // Listeners hear nothing when no enabled axis moves.
    if (delta == Vec2{0, 0}) return;
    c->anchoredPosition += delta;
    onValueChanged.raise(normalizedPosition());
}

void ScrollRect::onInitializePotentialDrag(PointerEventData&) {
    // A touch halts a glide at once, before the finger has travelled far enough to drag.
    velocity_ = {0, 0};
}

void ScrollRect::onBeginDrag(PointerEventData& data) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = {0, 0};
    dragStartContent_ = content->anchoredPosition;
    // Measured from the press, not the current position, so the distance covered before the drag
    // began still counts.
    dragStartPointer_ = parentSpaceOf(*content).unapply(data.pressPosition);
    lastPosition_ = content->anchoredPosition;
}

void ScrollRect::onDrag(PointerEventData& data) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    const Vec2 pointer = parentSpaceOf(*c).unapply(data.position);
    Vec2 target = dragStartContent_ + (pointer - dragStartPointer_);
    const Vec2 over = overshoot(target - c->anchoredPosition);
    UiRect view, area;
    // The result can be ignored: without bounds, overshoot has returned zero and view is not read.
    bounds(view, area);
    // Clamped takes back the whole excess. Elastic leaves the rubber share: with over at -100 and
    // a view of 400 it takes back about 52, so the content stands 48 past the edge.
    for (int a = 0; a < 2; ++a) {
        if (over[a] == 0) continue;
        if (movementType == MovementType::Clamped)
            target[a] += over[a];
        else if (movementType == MovementType::Elastic)
            target[a] += over[a] - rubberDelta(over[a], view.size()[a]);
    }
    moveContent(target - c->anchoredPosition);
}

void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = engine().clock().unscaledDeltaTime;
    if (dt <= 0) return;
    if (dragging_) {
        const Vec2 now = (c->anchoredPosition - lastPosition_) / dt;
        // Smooths the speed over several frames, with a weight of about 0.17 at 60 frames per
        // second. A finger that rests before lifting lets it die down, so no glide follows.
        velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10));
        lastPosition_ = c->anchoredPosition;
        return;
    }
    const Vec2 over = overshoot({0, 0});
    Vec2 move{0, 0};
    for (int a = 0; a < 2; ++a) {
        if (over[a] != 0 && movementType != MovementType::Unrestricted) {
            // Each frame closes a share of the remaining gap, 16% for a dt of 0.016 and elasticity
            // 0.1, so the return slows as it nears the edge. Otherwise the gap is closed in one
            // step.
            move[a] = movementType == MovementType::Elastic && elasticity > 0
                          ? over[a] * std::min(1.0f, dt / elasticity)
                          : over[a];
            velocity_[a] = 0;
        } else if (inertia && velocity_[a] != 0) {
            move[a] = velocity_[a] * dt;
            // The power of dt makes the slowing independent of the frame rate: at 0.135, a speed
            // of 1000 is down to 135 after one second.
            velocity_[a] *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
        } else {
            velocity_[a] = 0;
        }
    }
    // A glide step that would cross the edge is cut to end exactly on it.
    if (movementType == MovementType::Clamped) move += overshoot(move);
    moveContent(move);
    lastPosition_ = c->anchoredPosition;
}

} // namespace wm
