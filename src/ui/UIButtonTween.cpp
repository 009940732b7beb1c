/*
 * Animates a press in two independent parts: the scale of the button's transform and the colours
 * of its graphics. Both take their targets from values recorded in awake, not from the current
 * ones, so repeated presses do not add up. Scale tweens are collected in tweens_, while a colour
 * tween is replaced graphic by graphic.
 */
#include "ui/UIButtonTween.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Graphic.h"
#include "ui/IgnoreButtonColorTween.h"

namespace wendmoor {
namespace {
constexpr float kPressedScale = 0.9f;
constexpr float kPressSeconds = 0.17f;
constexpr float kReleaseSeconds = 0.7f;
constexpr float kPressedShade = 0.8f;
constexpr float kColorSeconds = 0.2f;
} // namespace

// A release returns to what is recorded here, so a colour given to a graphic later is overwritten
// by the next tint, and a graphic added later is not tinted.
void UIButtonTween::awake() {
    wm::Button::awake();
    std::vector<wm::Graphic*> graphics;
    object().getComponentsInChildren(graphics);
    graphicParams_.clear();
    for (wm::Graphic* graphic : graphics)
        graphicParams_.push_back({graphic, graphic->color()});
    oriScale_ = transform().localScale();
}

void UIButtonTween::onPointerDown(wm::PointerEventData& data) {
    wm::Button::onPointerDown(data);
    if (!isInteractable()) return;
    tweens_.add(engine()
                    .tweens()
                    .scaleTo(transform(), {oriScale_.x * kPressedScale, oriScale_.y * kPressedScale, 1},
                             kPressSeconds)
                    .setEase(wm::Ease::OutSine));
    tintGraphics(true);
}

void UIButtonTween::onPointerUp(wm::PointerEventData& data) {
    wm::Button::onPointerUp(data);
    if (!isInteractable()) return;
    // A tap shorter than the press tween's 0.17 s leaves it running; it must end before the bounce
    // starts writing the same scale.
    ClearTween();
    tweens_.add(
        engine().tweens().scaleTo(transform(), oriScale_, kReleaseSeconds).setEase(wm::Ease::OutBounce));
    tintGraphics(false);
}

void UIButtonTween::onPointerClick(wm::PointerEventData& data) {
    wm::Button::onPointerClick(data);
}

void UIButtonTween::ClearTween() {
    tweens_.killAll();
}

void UIButtonTween::tintGraphics(bool pressed) {
    wm::TweenService& tweens = engine().tweens();
    for (const GraphicParam& param : graphicParams_) {
        wm::Graphic* graphic = param.graphic.get();
        if (!graphic || graphic->object().getComponent<IgnoreButtonColorTween>()) continue;
        // Ends the previous tint first, so that two tweens do not write one graphic's colour. A
        // recorded red of 0.5 goes to 0.4 when pressed.
        tweens.kill(*graphic);
        const wm::Color& c = param.originalColor;
        // Pressed: darker and fully opaque; released: the recorded colour, alpha included.
        const wm::Color to =
            pressed ? wm::Color{c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, 1} : c;
        tweens.colorTo(*graphic, to, kColorSeconds);
    }
}

} // namespace wendmoor
