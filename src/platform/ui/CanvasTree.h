#pragma once
/// CanvasTree: the walk over a canvas in drawing order, with each element's placement and the
/// rules inherited from above (group alpha and touch rules, clipping).

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

#include <vector>

namespace wm {

class Canvas;

/// What an element of a canvas inherits and where it lies.
struct UiNode {
    /// The element's rectangle in its own units, and their mapping to screen pixels.
    UiRect rect;
    UiSpace space;
    /// Product of the group alphas above and on the element.
    float alpha = 1;
    /// Touches may hit graphics here (no group above turned blocking off).
    bool blocksRaycasts = true;
    /// Controls here take presses (no group above turned interaction off).
    bool interactable = true;
    /// Screen pixels everything here is clipped to, when `clipped`.
    bool clipped = false;
    UiRect clip;

    UiRect screenRect() const { return space.apply(rect); }
    /// Inside the clip (always, when nothing clips).
    bool insideClip(Vec2 screen) const { return !clipped || clip.contains(screen); }
};

/// The node of a child object under a parent node: its RectTransform's place in the parent's
/// rectangle with its local position and scale, and its group and mask. A child without a
/// RectTransform keeps the parent's rectangle.
UiNode childNode(const SceneObject& object, const UiNode& parent);
/// The node of a canvas's own object (its rectangle is the canvas's).
UiNode canvasNode(const Canvas& canvas);
/// The node of any element, worked out from its canvas down (for queries, not per-frame walks).
UiNode nodeOf(const SceneObject& object);

/// Calls `visit(SceneObject&, const UiNode&)` for the canvas's object and every active object
/// below it, parents before children, siblings in order: the order of drawing. A nested canvas
/// with its own sorting is skipped with its subtree (it is walked by itself).
/// `visit` returns false to skip an object's children.
template <class Visit> void walkCanvas(const Canvas& canvas, Visit&& visit);

namespace detail {
bool isSeparateCanvas(const SceneObject& object);
template <class Visit> void walkChildren(const SceneObject& object, const UiNode& node, Visit& visit) {
    for (const Transform* t : object.transform().children()) {
        const SceneObject& child = t->object();
        if (!child.activeInHierarchy() || child.destroyQueued() || isSeparateCanvas(child)) continue;
        const UiNode childState = childNode(child, node);
        if (visit(const_cast<SceneObject&>(child), childState)) walkChildren(child, childState, visit);
    }
}
} // namespace detail

} // namespace wm

#include "platform/ui/Canvas.h"

namespace wm {
template <class Visit> void walkCanvas(const Canvas& canvas, Visit&& visit) {
    SceneObject& root = canvas.object();
    if (!root.activeInHierarchy()) return;
    const UiNode node = canvasNode(canvas);
    if (visit(root, node)) detail::walkChildren(root, node, visit);
}
} // namespace wm
