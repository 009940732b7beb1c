/*
 * Works out whether a control takes presses and tints its graphic to match. Pointer events, update
 * and onDisable all end in applyState, so a public field or group changed from outside shows at
 * the next update without a setter.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace wm {

bool Selectable::isInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &object().transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->object().getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        // This group's own flag has been tested by now; only the groups above it are skipped.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = object().getComponent<Graphic>();
    applyState();
}

void Selectable::update() {
    applyState();
}

void Selectable::onDisable() {
    pressed_ = false;
    applyState();
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    applyState();
}

void Selectable::onPointerUp(PointerEventData&) {
    pressed_ = false;
    applyState();
}

void Selectable::applyState() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != SelectableTransition::ColorTint) return;
    const bool usable = isInteractable();
    // Dropping the press here keeps a control switched off mid-press from coming back as pressed.
    if (!usable) pressed_ = false;
    g->setStateTint(!usable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

} // namespace wm
