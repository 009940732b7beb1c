/*
 * Keeps a value within its bounds and mirrors it in the anchors of a fill and a handle. A pointer
 * position becomes a share of the track, then a value, and ends in set, as code calls do; set is
 * where clamping, rounding and the event happen. Sharing one path keeps value and visuals in step.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerEventData.h"

#include <cmath>

namespace wm {
namespace {
int axisOf(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom ? 1 : 0;
}
bool reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
} // namespace

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Swapped bounds still work: from 10 to 0, the value 4
    // gives (4 - 10) / (0 - 10) = 0.6.
    if (maxValue == minValue) return 0;
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float share) {
    setValue(lerp(minValue, maxValue, clamp01(share)));
}

void Slider::awake() {
    Selectable::awake();
    set(value_, false);
    updateVisuals();
}

void Slider::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    if (isInteractable()) valueFromPointer(data.position);
}

void Slider::onInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::onDrag(PointerEventData& data) {
    if (isInteractable()) valueFromPointer(data.position);
}

void Slider::set(float v, bool notify) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value still redraws, since the bounds or direction may have changed, but raises
    // no event.
    if (v == value_) return updateVisuals();
    value_ = v;
    updateVisuals();
    // Raised last, so a handler already reads the new value and sees the moved anchors.
    if (notify) onValueChanged.raise(value_);
}

void Slider::updateVisuals() {
    const int axis = axisOf(direction);
    const float share = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        if (reversed(direction)) {
            fill->anchorMin[axis] = 1 - share;
            fill->anchorMax[axis] = 1;
        } else {
            fill->anchorMin[axis] = 0;
            fill->anchorMax[axis] = share;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed(direction) ? 1 - share : share;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

void Slider::valueFromPointer(Vec2 screen) {
    // The parent is measured because the handle and fill move with the value and would shift the
    // scale under the finger.
    const RectTransform* track = handleRect.get() ? handleRect.get() : fillRect.get();
    const Transform* parent = track ? track->object().transform().parent() : nullptr;
    const RectTransform* area = parent ? parent->object().getComponent<RectTransform>() : nullptr;
    if (!area) area = object().getComponent<RectTransform>();
    if (!area) return;
    const UiRect r = area->screenRect();
    const int axis = axisOf(direction);
    const float length = r.size()[axis];
    if (length <= 0) return;
    float share = clamp01((screen[axis] - r.min()[axis]) / length);
    // With RightToLeft, a press a quarter of the way from the left gives 1 - 0.25 = 0.75.
    if (reversed(direction)) share = 1 - share;
    setNormalizedValue(share);
}

} // namespace wm
