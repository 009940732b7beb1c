/*
 * Runs a panel's open and close, either through tweens or at once, and reports back through the
 * stored callbacks. mode() picks the path on each call. Fade tweens are collected in running_,
 * where CompleteTweens() can finish them early; the leftover tweens of placement mode are instead
 * found by an id built from the object's name. Completion handlers hold a Ref to the component and
 * stop when it is gone.
 */
#include "ui/UIPanelTween.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/BasePanel.h"

namespace wendmoor {
namespace {
constexpr float kPopScale = 1.08f;
constexpr float kPopSeconds = 0.17f;
constexpr float kSettleSeconds = 0.11f;
// Shorter than the pop, which takes 0.17 + 0.11 = 0.28 s, so the panel is fully opaque 0.02 s
// before the pop ends and reports it open.
constexpr float kFadeInSeconds = 0.26f;
constexpr float kShrinkScale = 0.85f;
constexpr float kFadeOutSeconds = 0.16f;
} // namespace

// With AlphaTweenEnabled off at this point canvasGroup stays empty, and mode() cannot return Fade
// even if the flag is switched on later.
void UIPanelTween::awake() {
    if (!AlphaTweenEnabled) return;
    wm::CanvasGroup* group = object().getComponent<wm::CanvasGroup>();
    canvasGroup = group ? group : &object().addComponent<wm::CanvasGroup>();
}

// TweenEnabled wins over AlphaTweenEnabled: with both at their default of true the result is
// Placement.
UIPanelTween::Mode UIPanelTween::mode() const {
    if (AlphaTweenEnabled && canvasGroup.get() && !TweenEnabled) return Mode::Fade;
    return TweenEnabled ? Mode::Placement : Mode::Instant;
}

wm::Transform& UIPanelTween::target() {
    wm::SceneObject* bg = BG.get();
    return bg ? bg->transform() : transform();
}

std::string UIPanelTween::tweenId(const char* prefix) const {
    return prefix + object().name();
}

void UIPanelTween::setClosing(bool closing) {
    if (BasePanel* panel = object().getComponent<BasePanel>()) panel->isClosing = closing;
}

// The flag is up only while setActive(false) runs, so code triggered by the switch-off can ask
// deactivating() who caused it.
void UIPanelTween::deactivatePanel() {
    deactivating_ = true;
    object().setActive(false);
    deactivating_ = false;
}

void UIPanelTween::ShowUITween(std::function<void()> onOpen) {
    onOpenCB = std::move(onOpen);
    switch (mode()) {
    case Mode::Fade: {
        wm::CanvasGroup& group = *canvasGroup.get();
        group.blocksRaycasts = false; // no input while it fades in
        // FadeOut animates the close only, so the open reports back at once and input is restored
        // first.
        if (fadeTween == FadeTween::FadeOut) {
            group.blocksRaycasts = true;
            onOpenCB();
            return;
        }
        group.alpha = 0;
        wm::TweenService& tweens = engine().tweens();
        wm::Transform& popped = target();
        wm::Ref<UIPanelTween> self = this;
        wm::SequenceHandle pop = tweens.sequence();
        // The pop starts from the scale the target has now, for example 0.85 after an earlier
        // shrink, overshoots to 1.08 and settles at 1.
        pop.append(tweens.scaleTo(popped, {kPopScale, kPopScale, 1}, kPopSeconds).setEase(wm::Ease::OutSine))
            .append(tweens.scaleTo(popped, {1, 1, 1}, kSettleSeconds).setEase(wm::Ease::InSine))
            .bindTo(popped.object())
            .onComplete([self] {
                UIPanelTween* tween = self.get();
                if (!tween) return;
                if (wm::CanvasGroup* g = tween->canvasGroup.get()) g->blocksRaycasts = true;
                if (tween->onOpenCB) tween->onOpenCB();
            });
        running_.add(pop);
        // Runs beside the pop and carries no callback; the pop alone reports the open.
        running_.add(tweens.fadeTo(group, 1, kFadeInSeconds).setEase(wm::Ease::OutSine));
        return;
    }
    case Mode::Placement: {
        // A slide or shrink left over from the last close would carry the panel away again.
        engine().tweens().complete(tweenId("Hide"));
        // Placing has to follow the completion above, since a finished slide leaves the panel at
        // its hide position, for example x = 1000.
        transform().setLocalPosition(ShowPos);
        transform().setLocalScale(ShowScale);
        if (wm::SceneObject* bg = BG.get()) {
            bg->transform().setLocalPosition(ShowPos);
            bg->transform().setLocalScale(ShowScale);
        }
        onOpenCB();
        return;
    }
    case Mode::Instant:
        onOpenCB();
        return;
    }
}

// The point at which onCloseCB runs differs by mode. In fade and placement mode it first runs
// while isClosing is still set and the panel is not yet deactivated here; in instant mode it runs
// last, after both steps.
void UIPanelTween::HideUITween(std::function<void()> onClose) {
    onCloseCB = std::move(onClose);
    setClosing(true);
    switch (mode()) {
    case Mode::Fade: {
        if (fadeTween == FadeTween::FadeIn) {
            onCloseCB();
            setClosing(false);
            deactivatePanel();
            return;
        }
        wm::CanvasGroup& group = *canvasGroup.get();
        group.blocksRaycasts = false;
        wm::TweenService& tweens = engine().tweens();
        running_.add(tweens.scaleTo(target(), {kShrinkScale, kShrinkScale, 1}, kFadeOutSeconds)
                         .setEase(wm::Ease::OutSine));
        wm::Ref<UIPanelTween> self = this;
        // Shrink and fade both last 0.16 s; only the fade carries the closing steps, so they run
        // once.
        running_.add(tweens.fadeTo(group, 0, kFadeOutSeconds).setEase(wm::Ease::OutSine).onComplete([self] {
            UIPanelTween* tween = self.get();
            if (!tween) return;
            if (tween->onCloseCB) tween->onCloseCB();
            if (wm::CanvasGroup* g = tween->canvasGroup.get()) g->blocksRaycasts = true;
            tween->setClosing(false);
            tween->deactivatePanel();
        }));
        return;
    }
    case Mode::Placement:
        placementHide();
        return;
    case Mode::Instant:
        setClosing(false);
        deactivatePanel();
        onCloseCB();
        return;
    }
}

// Closes the panel first, then starts a slide or shrink on the hidden object. The handler reads
// onCloseCB when it fires, so the callback must tolerate running more than once.
void UIPanelTween::placementHide() {
    onCloseCB();
    setClosing(false);
    deactivatePanel();
    wm::TweenService& tweens = engine().tweens();
    tweens.complete(tweenId("Show"));
    tweens.complete(tweenId("Hide"));
    wm::Ref<UIPanelTween> self = this;
    auto done = [self] {
        UIPanelTween* tween = self.get();
        if (!tween) return;
        if (tween->onCloseCB) tween->onCloseCB();
        if (wm::SceneObject* bg = tween->BG.get()) {
            bg->transform().setParent(&tween->transform());
            bg->transform().setAsFirstSibling();
        }
        tween->deactivatePanel();
    };
    // A value outside the enumeration slides like the default.
    int mode = static_cast<int>(HideTweenMode);
    if (mode < 0 || mode > static_cast<int>(_HideTweenMode::VerticalShrink)) mode = 0;
    if (mode <= static_cast<int>(_HideTweenMode::BottomToTop)) {
        // The order must match the enumeration, as the mode is the index: 0, LeftToRight, takes
        // RightHidePos, so the panel leaves to the right.
        const wm::Vec3 targets[] = {RightHidePos, LeftHidePos, BottomHidePos, TopHidePos};
        hidePos = targets[mode];
        tweens.localMoveTo(transform(), hidePos, HideDuration)
            .setEase(HideEasyType)
            .setId(tweenId("Hide"))
            .onComplete(done);
        return;
    }
    const wm::Vec3 scales[] = {HideScale, HorizontalHideScale, VerticalHideScale};
    // Subtracting Shrink makes the index start at 0, so Shrink itself takes HideScale.
    hideScale = scales[mode - static_cast<int>(_HideTweenMode::Shrink)];
    // The backdrop moves up to the panel's parent so that it does not shrink with the panel; the
    // completion handler puts it back as first child. A panel without a parent keeps it.
    if (wm::SceneObject* bg = BG.get()) {
        if (wm::Transform* parent = transform().parent()) {
            bg->transform().setParent(parent);
            bg->transform().setAsFirstSibling();
        }
    }
    tweens.scaleTo(transform(), hideScale, HideDuration)
        .setEase(HideEasyType)
        .setId(tweenId("Hide"))
        .onComplete(done);
}

// Reaches fade-mode tweens only; placement tweens are not added to running_.
void UIPanelTween::CompleteTweens() {
    running_.completeAll();
}

} // namespace wendmoor
