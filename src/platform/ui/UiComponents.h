#pragma once
/// Registration of the interface components for the prefab format (fields by name; see
/// docs/ui-canvas.md for each component's fields).

namespace wm {

class ComponentRegistry;

/// Registers Joystick, EventSystem, Canvas, CanvasScaler, GraphicRaycaster, RectTransform,
/// CanvasGroup, RectMask2D, Image, Text, Button, Toggle, ToggleGroup, Slider and ScrollRect.
void registerUiComponents(ComponentRegistry& registry);

} // namespace wm
