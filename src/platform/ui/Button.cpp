/*
 * Raises onClick for clicks that arrive while active, enabled and interactable.
 */
#include "platform/ui/Button.h"

namespace wm {

void Button::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.raise();
}

} // namespace wm
