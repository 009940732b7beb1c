#pragma once
/// Button: a control that reports a click.

#include "platform/scene/Event.h"
#include "platform/ui/Selectable.h"

namespace wm {

/// Raises `onClick` when a finger that came down on it lifts over it without dragging, while
/// it is interactable. Derived buttons override the pointer callbacks and call these first.
class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    void onPointerClick(PointerEventData& data) override;
};

} // namespace wm
