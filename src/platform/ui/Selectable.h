#pragma once
/// Selectable: the base of the controls a finger presses (buttons, toggles, sliders).

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace wm {

/// How a control shows its state on its target graphic.
enum class SelectableTransition { None = 0, ColorTint = 1 };

/// A control that takes presses while `interactable` (and no group above has switched
/// interaction off). With the colour-tint transition it tints `targetGraphic` by its state:
/// normal, pressed (a finger came down on it and has not lifted) or disabled.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable here and under every group above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    void setInteractable(bool value) { interactable = value; }

    void awake() override;
    void update() override;
    void onDisable() override;
    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;

protected:
    /// Applies the state's tint now.
    void applyState();

private:
    bool pressed_ = false;
};

} // namespace wm
