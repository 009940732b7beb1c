/*
 * Converts between anchors, pivot and offsets and a concrete rectangle. The offset setters and
 * rectIn need only the stored fields, while screenRect and placement ask nodeOf for the element's
 * place on each call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasTree.h"

namespace wm {

void RectTransform::setOffsetMin(Vec2 value) {
    const Vec2 shift = value - offsetMin();
    // With pivot 0.5, size 100 and position 0, raising the lower offset from -50 to -30 gives size
    // 80 and position 10, so the upper offset stays 50.
    sizeDelta -= shift;
    anchoredPosition += shift * (Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMax(Vec2 value) {
    const Vec2 shift = value - offsetMax();
    sizeDelta += shift;
    anchoredPosition += shift * pivot;
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    // The anchors' span is only known against a parent: measure it there.
    const UiNode parent =
        object().transform().parent() ? nodeOf(object().transform().parent()->object()) : UiNode{};
    const float span = parent.rect.size()[axis] * (anchorMax[axis] - anchorMin[axis]);
    // Under a parent 400 wide with anchors 0 and 1, asking for 300 stores -100.
    sizeDelta[axis] = size - span;
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
    const Vec2 lo = parent.min() + parent.size() * anchorMin;
    const Vec2 hi = parent.min() + parent.size() * anchorMax;
    const Vec2 size = (hi - lo) + sizeDelta;
    // Anchors at 0.5 in a parent 400 wide, position 10: the pivot lands at 210, and size 100 with
    // pivot 0.5 puts the left edge at 160.
    const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const Vec2 corner = pivotAt - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

UiRect RectTransform::screenRect() const {
    return nodeOf(object()).screenRect();
}

void RectTransform::placement(UiRect& rect, UiSpace& space) const {
    const UiNode node = nodeOf(object());
    rect = node.rect;
    space = node.space;
}

} // namespace wm
