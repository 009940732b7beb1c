#pragma once
/// Slider: a value between two bounds shown by a fill and a handle, set by dragging.

#include "platform/scene/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace wm {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// The value runs from `minValue` to `maxValue` (whole numbers only when `wholeNumbers`). The
/// fill's upper anchor along the direction and the handle's anchors follow the value's share.
/// A finger that comes down on the slider or drags it sets the value from its position along
/// the handle's parent rectangle (the fill's parent without a handle, the slider's own without
/// either), at once and without a drag threshold.
class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamped (and rounded for whole numbers); the event fires only on a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// The value's share of the range, 0…1.
    float normalizedValue() const;
    void setNormalizedValue(float share);

    void awake() override;
    void onPointerDown(PointerEventData& data) override;
    void onInitializePotentialDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    void valueFromPointer(Vec2 screen);
    float value_ = 0;
};

} // namespace wm
