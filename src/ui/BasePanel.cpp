#include "ui/BasePanel.h"

#include "platform/scene/SceneObject.h"
#include "ui/UIMgr.h"
#include "ui/UIPanelTween.h"

namespace wendmoor {
namespace {

void setPointerInput(bool on) {
    if (UIMgr* mgr = UIMgr::Instance) mgr->SetGraphicRaycasterState(on);
}

} // namespace

void BasePanel::Init() {
    panelTween_ = object().getComponentInChildren<UIPanelTween>(true);
}

void BasePanel::onEnable() {
    if (!panelTween_.get()) panelTween_ = object().getComponent<UIPanelTween>();
}

void BasePanel::Show() {
    setPointerInput(false);
    if (isOpening) return; // input stays off until the running open finishes
    isOpening = true;
    if (UIPanelTween* tween = panelTween_.get())
        tween->ShowUITween([self = wm::Ref<BasePanel>(this)] {
            if (BasePanel* panel = self.get()) panel->OpenCompleted();
        });
    else
        OpenCompleted();
    transform().setAsLastSibling();
    object().setActive(true);
}

void BasePanel::OpenCompleted() {
    isOpening = false;
    setPointerInput(true);
    isPassHideAction = false;
}

void BasePanel::Hide() {
    setPointerInput(false);
    if (UIPanelTween* tween = panelTween_.get()) {
        tween->HideUITween([self = wm::Ref<BasePanel>(this)] {
            if (BasePanel* panel = self.get()) panel->CloseCompleted();
        });
        return;
    }
    isClosing = false;
    object().setActive(false);
    CloseCompleted();
}

void BasePanel::CloseCompleted() {
    setPointerInput(true);
    // Taken out first: the action may open this panel again and give it a new one.
    std::function<void()> action = std::move(HideAction);
    HideAction = nullptr;
    if (action && !isPassHideAction) action();
}

void BasePanel::OnCloseClick() {
    if (isClosing) return;
    if (UIMgr* mgr = UIMgr::Instance) mgr->HidePanel();
}

void BasePanel::SetPassHideAction(PanelType nextPanelType) {
    isPassHideAction = true;
    if (UIMgr* mgr = UIMgr::Instance) mgr->SetPassHideAction(panelType, nextPanelType);
}

void BasePanel::onDisable() {
    finishPendingAnimation();
}

void BasePanel::onDestroy() {
    finishPendingAnimation();
}

void BasePanel::finishPendingAnimation() {
    if (!isOpening && !isClosing) return;
    UIPanelTween* own = panelTween_.get();
    if (own && own->deactivating()) return; // its own close: the tween finishes it
    // The tween completes with its callbacks; without one (or when it died with its target)
    // the completion steps run here.
    if (own) own->CompleteTweens();
    if (isOpening) OpenCompleted();
    if (isClosing) {
        isClosing = false;
        CloseCompleted();
    }
}

} // namespace wendmoor
