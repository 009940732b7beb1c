#pragma once
/// UIPanelTween: plays a panel's open and close animation for BasePanel and calls back when
/// the panel counts as open or closed. Three modes, decided at each call:
/// - fade: AlphaTweenEnabled, a group-transparency component, TweenEnabled off — the panel
///   pops and fades in, shrinks and fades out (either side can be switched off by fadeTween);
/// - placement: TweenEnabled — the panel is placed at once on open and closed at once on
///   close; a leftover slide or shrink then plays on the hidden panel and calls back again;
/// - instant: otherwise.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenGroup.h"
#include "ui/PanelTweenModes.h"

#include <functional>
#include <string>

namespace wm {
class CanvasGroup;
class ComponentRegistry;
} // namespace wm

namespace wendmoor {

class UIPanelTween : public wm::Component {
public:
    /// The panel's backdrop; the pop and the shrink play on it instead of the panel when set.
    wm::Ref<wm::SceneObject> BG;
    bool TweenEnabled = true;
    _ShowTweenMode ShowTweenMode = _ShowTweenMode::LeftToRight;
    wm::Ease ShowEaseType = wm::Ease::OutBack;
    float ShowDuration = 0.4f;
    _HideTweenMode HideTweenMode = _HideTweenMode::LeftToRight;
    wm::Ease HideEasyType = wm::Ease::InBack;
    float HideDuration = 0.4f;
    wm::Vec3 ShowPos{0, 0, 0};
    wm::Vec3 LeftHidePos{-1000, 0, 0};
    wm::Vec3 RightHidePos{1000, 0, 0};
    wm::Vec3 TopHidePos{0, 1000, 0};
    wm::Vec3 BottomHidePos{0, -1000, 0};
    wm::Vec3 ShowScale{1, 1, 1};
    wm::Vec3 HideScale{0, 0, 0};
    wm::Vec3 HorizontalHideScale{0, 1, 0};
    wm::Vec3 VerticalHideScale{1, 0, 0};
    bool AlphaTweenEnabled = true;
    FadeTween fadeTween = FadeTween::Both;

    /// Takes the group-transparency component of the panel's object, adding one when needed.
    void awake() override;

    /// Plays the open; `onOpenCB` runs exactly once, when the panel counts as open.
    void ShowUITween(std::function<void()> onOpenCB);
    /// Plays the close: the panel's isClosing is set now and cleared, and the panel
    /// deactivated, when it counts as closed; `onCloseCB` runs then (in placement mode once
    /// more when the leftover hide tween ends).
    void HideUITween(std::function<void()> onCloseCB);
    /// Completes the running open or close animation with its callbacks.
    void CompleteTweens();
    /// The panel is being switched off by this component (not by anyone else).
    bool deactivating() const { return deactivating_; }

    enum class Mode { Fade, Placement, Instant };
    Mode mode() const;

private:
    wm::Transform& target();
    void deactivatePanel();
    void setClosing(bool closing);
    void placementHide();
    std::string tweenId(const char* prefix) const;

    wm::Ref<wm::CanvasGroup> canvasGroup;
    std::function<void()> onOpenCB;
    std::function<void()> onCloseCB;
    wm::Vec3 hidePos{0, 0, 0};
    wm::Vec3 hideScale{0, 0, 0};
    /// The open or close tweens still running (fade mode).
    wm::TweenGroup running_;
    bool deactivating_ = false;
};

/// Registers "UIPanelTween" with its authored fields.
void registerPanelTweenComponents(wm::ComponentRegistry& registry);

} // namespace wendmoor
