/*
 * Answers touch queries for the canvas on the same object; without a canvas, or when that canvas
 * is not a root canvas, nothing is hit.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRaycast.h"

namespace wm {

bool GraphicRaycaster::hitTest(Vec2 screenPosition) const {
    return raycast(screenPosition) != nullptr;
}

Graphic* GraphicRaycaster::raycast(Vec2 screenPosition) const {
    const Canvas* canvas = object().getComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return nullptr;
    return raycastCanvas(*canvas, screenPosition);
}

} // namespace wm
