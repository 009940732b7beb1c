#pragma once
/// UIMgr: owns every screen after the boot scene. It loads the panels the configuration
/// "Config/UIPanelData" lists, one per frame, while the loading screen shows the progress;
/// places each under the canvas of its layer, initialises it and keeps it hidden; then opens
/// panels on request, keeps a stack of the panels it opened, switches pointer input off on
/// every canvas while a panel animates, and pushes the top-level layers down by the top inset.
/// One manager per process: it survives scene loads with its canvases and panels, and a later
/// copy (the main scene loaded again) destroys itself.

#include "core/PanelCalls.h"
#include "core/PanelType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "ui/UIPanelData.h"

#include <functional>
#include <map>
#include <vector>

namespace wm {
class ComponentRegistry;
}

namespace wendmoor {

class BasePanel;

class UIMgr : public wm::Component, public PanelCalls {
public:
    /// The live manager (none before the main scene's first load).
    static UIMgr* Instance;
    /// True until the first manager has claimed Instance (again after it was destroyed).
    static inline bool _original = true;

    /// Told of every ShowPanel call: the type asked for and whether a panel opened. The
    /// simulator reports the screens of an attempt from it.
    static inline wm::Event<PanelType, bool> panelAsked;

    /// Panels loaded so far in the current loading run, and its number of steps (list + 1).
    int loadingPanelIndex = 0;
    int loadingPanelCount = 0;
    /// One canvas per layer, found by its object's name (authored).
    std::vector<wm::Ref<wm::SceneObject>> canvasList;
    /// The layers that receive the top inset (authored).
    std::vector<wm::Ref<wm::SceneObject>> uiLayerTransform;
    /// Game time at which the loading run began.
    float startTime = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    PanelType CurPanelType() const { return curPanelType; }
    /// Opens a registered panel on top of the stack; `HideAction` is stored on it after it
    /// opened. Refused while the panel is opening or closing.
    void ShowPanel(PanelType panelType, std::function<void()> HideAction = {}) override;
    /// Closes the panel on top of the stack (the argument is not consulted) and resumes the
    /// one below. Refused while the top panel is opening or closing.
    void HidePanel(PanelType panelType = PanelType::GameUIPanel);
    /// Copies the HideAction of the first panel onto the second.
    void SetPassHideAction(PanelType panelType, PanelType nextPanelType);
    /// Pointer hit-testing on or off on every canvas.
    void SetGraphicRaycasterState(bool state);

    /// Places a panel instance under the canvas of its layer, stretches it over it, initialises
    /// and registers it, and hides it (the loading run does this for each panel it loads).
    void PlaceAndInitPanel(wm::SceneObject& instance, const UIPanelStruct& entry);
    /// Moves the top-level layers down by the screen's top inset (done on the first frame).
    void ApplyTopInset();
    /// The registered panel of a type, or null.
    BasePanel* panel(PanelType type) const;
    /// The panels opened through ShowPanel, bottom first.
    const std::vector<wm::Ref<BasePanel>>& panelStack() const { return panelStack_; }
    /// The loading run has opened the HUD (or found it missing).
    bool loadingFinished() const { return loadingFinished_; }

private:
    wm::Routine IELoadPanel();
    void LoadAndInitPanel(const UIPanelStruct& entry);
    void LoadingFinish();

    std::map<PanelType, wm::Ref<BasePanel>> _panelDict;
    std::vector<wm::Ref<BasePanel>> panelStack_;
    PanelType curPanelType = PanelType::LoadingPanel;
    bool loadingFinished_ = false;
};

/// Registers "UIMgr" (canvasList, uiLayerTransform) for content.
void registerPanelManagerComponents(wm::ComponentRegistry& registry);

} // namespace wendmoor
