/*
 * Answers where a canvas sits, how it is scaled and whether it is drawn by itself, by walking up
 * the parent chain on each call. Nothing is cached, so moving an object or toggling a canvas shows
 * in the next answer. Disabled canvases count as absent throughout.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasTree.h"

namespace wm {
namespace {

const Canvas* enabledCanvas(const SceneObject& o) {
    const Canvas* c = o.getComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

/// The outermost canvas at or above this object.
const Canvas* topCanvas(const SceneObject& o) {
    const Canvas* top = nullptr;
    // Goes all the way to the root, so the last canvas found, the outermost, wins.
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (const Canvas* c = enabledCanvas(t->object())) top = c;
    }
    return top;
}

bool hasCanvasAbove(const SceneObject& o) {
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
        if (enabledCanvas(t->object())) return true;
    }
    return false;
}

} // namespace

float Canvas::scaleFactor() const {
    const Canvas* top = topCanvas(object());
    // Only the outermost canvas's scaler counts; one on a nested canvas has no effect here.
    const CanvasScaler* scaler = top ? top->object().getComponent<CanvasScaler>() : nullptr;
    if (!scaler || !scaler->enabled()) return 1;
    const SystemInfo& screen = SystemInfo::current();
    return scaler->scaleFor(
        {static_cast<float>(screen.screenWidth), static_cast<float>(screen.screenHeight)});
}

void Canvas::placement(UiRect& rect, UiSpace& space) const {
    const UiNode node = canvasNode(*this);
    rect = node.rect;
    space = node.space;
}

bool Canvas::isRootCanvas() const {
    return enabled() && (overrideSorting || !hasCanvasAbove(object()));
}

namespace detail {
// Unlike isRootCanvas, this is false for a top canvas that does not override sorting.
bool isSeparateCanvas(const SceneObject& object) {
    const Canvas* c = enabledCanvas(object);
    return c && c->overrideSorting;
}
} // namespace detail

} // namespace wm
