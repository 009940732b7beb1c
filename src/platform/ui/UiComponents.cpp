/*
 * Ties the names used in prefabs to component types and their members. registerUiComponents adds
 * Joystick itself and hands the same registry to three helpers for layout, graphics and controls.
 * A field entry points straight at a member, while a property entry runs a setter, used where a
 * plain write would bypass the component's own logic. The strings are what prefabs refer to, so
 * renaming a C++ member is harmless as long as its string stays, while changing a string breaks
 * the prefabs that use it.
 */
#include "platform/ui/UiComponents.h"

#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CameraImage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace wm {
namespace {

/// The fields every graphic has.
template <class T> void graphicFields(ComponentTypeBuilder<T>& b) {
    // Colour goes through setColor instead of a member pointer. The `template` keyword is required
    // because the builder's type depends on T.
    b.template property<Color>("color", [](T& g, Color c) {
         g.setColor(c);
     }).field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
}

/// The fields every pressable control has.
template <class T> void selectableFields(ComponentTypeBuilder<T>& b) {
    // A pointer to an inherited member has the base's type, `bool Selectable::*`, whichever
    // derived class it is taken through. The casts turn it into a member pointer of T, the type
    // this builder is for. Plain writes suffice here, as Selectable::update applies the tint
    // again.
    b.field("interactable", static_cast<bool T::*>(&Selectable::interactable))
        .field("transition", static_cast<SelectableTransition T::*>(&Selectable::transition))
        .field("targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic))
        .field("normalColor", static_cast<Color T::*>(&Selectable::normalColor))
        .field("pressedColor", static_cast<Color T::*>(&Selectable::pressedColor))
        .field("disabledColor", static_cast<Color T::*>(&Selectable::disabledColor));
}

void registerLayout(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas")
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("overrideSorting", &Canvas::overrideSorting);
    registry.add<CanvasScaler>("CanvasScaler")
        .field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .field("scaleFactor", &CanvasScaler::scaleFactor);
    // Added by name alone, with no fields to set.
    registry.add<GraphicRaycaster>("GraphicRaycaster");
    // The two offsets are set through methods, the other five entries are written directly.
    registry.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .property<Vec2>("offsetMin", [](RectTransform& r, Vec2 v) { r.setOffsetMin(v); })
        .property<Vec2>("offsetMax", [](RectTransform& r, Vec2 v) { r.setOffsetMax(v); });
    registry.add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    registry.add<RectMask2D>("RectMask2D");
    registry.add<EventSystem>("EventSystem").field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

void registerGraphics(ComponentRegistry& registry) {
    // The builder is held in a variable so that the shared helper can take it by reference before
    // the type's own fields are chained on. The other graphics and the pressable controls follow
    // the same pattern.
    auto cameraImage = registry.add<CameraImage>("CameraImage");
    graphicFields(cameraImage);
    cameraImage.field("source", &CameraImage::source);
    auto image = registry.add<Image>("Image");
    graphicFields(image);
    image.field("sprite", &Image::sprite)
        .field("texture", &Image::texture)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    auto text = registry.add<Text>("Text");
    graphicFields(text);
    // None of these needs a setter: Text compares them with its saved copies whenever it resolves
    // the font or lays out.
    text.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("supportRichText", &Text::supportRichText)
        .field("lineSpacing", &Text::lineSpacing)
        .field("horizontalOverflow", &Text::horizontalOverflow);
}

void registerControls(ComponentRegistry& registry) {
    auto button = registry.add<Button>("Button");
    selectableFields(button);
    auto toggle = registry.add<Toggle>("Toggle");
    selectableFields(toggle);
    // The silent setter keeps loading from raising onValueChanged, yet still updates the check
    // graphic and applies the group rule. If `group` is already set, turning this toggle on turns
    // the others off, also silently.
    toggle.property<bool>("isOn", [](Toggle& t, bool on) { t.setIsOnWithoutNotify(on); })
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group);
    // Membership is not listed here because the link is held on the toggle's side, in its `group`
    // field.
    registry.add<ToggleGroup>("ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    auto slider = registry.add<Slider>("Slider");
    selectableFields(slider);
    // `value` is clamped to the bounds held at the moment it is set: 5 becomes 1 while maxValue is
    // still its default of 1. The bounds therefore have to be in place before it, and wholeNumbers
    // too for rounding to apply. Slider::awake fits the value once more, but cannot bring back
    // what an earlier clamp cut off.
    slider.field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .property<float>("value", [](Slider& s, float v) { s.setValueWithoutNotify(v); });
    registry.add<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate);
}

} // namespace

// A new interface component needs an add call here or in one of the three helpers, and one based
// on Graphic or Selectable should also pass through the matching field helper, or its inherited
// fields cannot be set by name.
void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Joystick>("Joystick")
        .field("area", &Joystick::area)
        .field("radius", &Joystick::radius)
        .field("deadZone", &Joystick::deadZone)
        .field("visible", &Joystick::visible)
        .field("activated", &Joystick::activated);
    registerLayout(registry);
    registerGraphics(registry);
    registerControls(registry);
}

} // namespace wm
