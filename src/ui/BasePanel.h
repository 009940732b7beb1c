#pragma once
/// BasePanel: the base of every screen. Opening and closing run through the panel's tween
/// component (UIPanelTween) when it has one; while either animation runs, no canvas takes
/// pointer input. A one-shot HideAction runs when the panel has closed, unless it was handed
/// on to another panel.

#include "core/PanelType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/UIPanelTween.h"

#include <functional>

namespace wendmoor {

class BasePanel : public wm::Component {
public:
    /// Set by the panel manager when it loads the panel.
    PanelType panelType = PanelType::None;
    /// The close animation runs.
    bool isClosing = false;
    /// The open animation runs.
    bool isOpening = false;
    /// Run once after the panel has closed, then cleared.
    std::function<void()> HideAction;
    /// Closing does not run HideAction: it has been handed to another panel.
    bool isPassHideAction = false;

    /// Binds the first UIPanelTween of the panel's object or its children. Called once by the
    /// manager after loading.
    virtual void Init();
    /// Opens the panel: input off on every canvas until the open animation has finished.
    virtual void Show();
    /// Closes the panel (does not touch the manager's stack).
    virtual void Hide();
    /// A close button: asks the manager to close the top panel unless this one is closing.
    virtual void OnCloseClick();
    /// The panel became the top of the stack again.
    virtual void Resume() {}
    virtual void ChangeTab(int /*tabIndex*/) {}
    /// Hands this panel's HideAction to the panel of `nextPanelType`; this panel will not run it.
    void SetPassHideAction(PanelType nextPanelType);

    void onEnable() override;
    /// An open or close still running when the panel goes away is completed, so pointer input
    /// never stays off.
    void onDisable() override;
    void onDestroy() override;

    UIPanelTween* panelTween() const { return panelTween_.get(); }

private:
    void OpenCompleted();
    void CloseCompleted();
    void finishPendingAnimation();

    wm::Ref<UIPanelTween> panelTween_;
};

} // namespace wendmoor
