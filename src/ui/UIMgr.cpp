/*
 * Loads the main scene's panels, then opens and closes them through a stack whose last element is
 * the top panel. awake settles which manager survives, and start launches the loading routine,
 * which registers the panels in _panelDict and finally shows the game screen. ShowPanel finds
 * panels in that table, so a type that failed to load cannot be opened. Opening and closing are
 * both refused while the panel concerned is animating.
 */
#include "ui/UIMgr.h"

#include "data/ResourcesMgr.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "ui/BasePanel.h"
#include "ui/PanelRules.h"
#include "ui/panels/LoadingPanel.h"

namespace wendmoor {

UIMgr* UIMgr::Instance = nullptr;

void UIMgr::awake() {
    if (!_original) {
        // The main scene loaded again: the first manager keeps its canvases and panels. This
        // copy goes before its children wake (its loading screen would show itself again).
        object().setActive(false);
        engine().destroy(object());
        return;
    }
    Instance = this;
    PanelCalls::Instance = this;
    _original = false;
    // Applies to a root object; a manager placed under a parent is not marked and shares that
    // parent's lifetime.
    if (!object().transform().parent()) engine().dontDestroyOnLoad(object());
}

void UIMgr::onDestroy() {
    // A discarded copy is destroyed too and must not clear the survivor's pointers. When the
    // survivor itself goes, _original is reset so that a later manager can take over.
    if (Instance != this) return;
    Instance = nullptr;
    if (PanelCalls::Instance == this) PanelCalls::Instance = nullptr;
    _original = true;
}

void UIMgr::start() {
    startRoutine("IELoadPanel", IELoadPanel());
    ApplyTopInset();
}

wm::Routine UIMgr::IELoadPanel() {
    startTime = static_cast<float>(engine().clock().time);
    // A copy, because the routine is suspended inside the loop and a change to the shared list in
    // the meantime must not invalidate the iteration.
    const std::vector<UIPanelStruct> list = UIPanelData::Instance().mainSceneUIList;
    loadingPanelIndex = 0;
    loadingPanelCount = static_cast<int>(list.size()) + 1;
    for (const UIPanelStruct& entry : list) {
        // One panel per frame, so frames can be drawn between loads. A panel that fails is still
        // counted, and the bar moves on.
        LoadAndInitPanel(entry);
        co_await wm::nextFrame();
        ++loadingPanelIndex;
        if (LoadingPanel* loading = LoadingPanel::Instance)
            loading->SetProgress(
                panel_rules::loadingProgress(loadingPanelIndex, static_cast<int>(list.size())));
    }
    // If loading took 1 s, this waits 1.5 s; with the full bar then held for another second, the
    // run lasts about 3.5 s.
    co_await wm::waitSeconds(panel_rules::loadingFinalWait(engine().clock().time - startTime));
    if (LoadingPanel* loading = LoadingPanel::Instance) loading->SetProgress(1);
    co_await wm::waitSeconds(1.0);
    LoadingFinish();
}

void UIMgr::LoadAndInitPanel(const UIPanelStruct& entry) {
    const char* name = panelTypeText(entry.panelType);
    wm::SceneObject* instance = ResourcesMgr::Instance().LoadUIPanel(name);
    if (!instance) {
        wm::log::error("load fail {}", name);
        return;
    }
    PlaceAndInitPanel(*instance, entry);
}

void UIMgr::PlaceAndInitPanel(wm::SceneObject& placedObject, const UIPanelStruct& entry) {
    wm::SceneObject* instance = &placedObject;
    const char* name = panelTypeText(entry.panelType);
    const std::string layer = panelLayerTypeText(entry.layerType);
    wm::SceneObject* parent = nullptr;
    // The loop does not stop at a match, so the last canvas with the layer's name wins. Without a
    // match the panel keeps its present parent.
    for (const wm::Ref<wm::SceneObject>& canvas : canvasList) {
        if (canvas.get() && canvas->name() == layer) parent = canvas.get();
    }
    wm::Transform& placed = instance->transform();
    if (parent) placed.setParent(&parent->transform(), true);
    if (auto* rect = instance->getComponent<wm::RectTransform>()) {
        rect->setOffsetMax({0, 0});
        rect->setOffsetMin({0, 0});
    }
    // These values are relative to the parent, so they are set after the panel has been moved to
    // its layer.
    placed.setLocalPosition({0, 0, 0});
    placed.setLocalRotation(wm::Quat(1, 0, 0, 0));
    placed.setLocalScale({1, 1, 1});
    BasePanel* panel = instance->getComponent<BasePanel>();
    if (!panel) {
        wm::log::error("{}: the panel has no panel component; it is not registered", name);
        instance->setActive(false);
        return;
    }
    // The type is set before Init so that an override can read it. A later entry of the same type
    // replaces the earlier one in the table.
    panel->panelType = entry.panelType;
    panel->Init();
    _panelDict[entry.panelType] = panel;
    instance->setActive(false);
}

// The loading screen is hidden directly and not through HidePanel, which would act on the top of
// the stack.
void UIMgr::LoadingFinish() {
    if (LoadingPanel* loading = LoadingPanel::Instance) loading->Hide();
    ShowPanel(PanelType::GameUIPanel);
    loadingFinished_ = true;
}

// Null for a type that was never registered and for one whose reference has become empty.
BasePanel* UIMgr::panel(PanelType type) const {
    const auto it = _panelDict.find(type);
    return it == _panelDict.end() ? nullptr : it->second.get();
}

void UIMgr::ShowPanel(PanelType panelType, std::function<void()> HideAction) {
    BasePanel* shown = panel(panelType);
    if (!shown || shown->isOpening || shown->isClosing) {
        panelAsked.raise(panelType, false);
        return;
    }
    panelStack_.emplace_back(shown);
    shown->Show();
    // An empty argument leaves an existing action in place, such as one handed over by
    // SetPassHideAction.
    if (HideAction) shown->HideAction = std::move(HideAction);
    curPanelType = panelType;
    // Raised last, so listeners find the stack and curPanelType already updated.
    panelAsked.raise(panelType, true);
}

// The top panel closes whatever type is passed. With A below B, B is hidden, A resumes and becomes
// current; when the last panel closes, curPanelType keeps its value.
void UIMgr::HidePanel(PanelType) {
    if (!panelStack_.empty()) {
        BasePanel* top = panelStack_.back().get();
        // Checked before the pop, so a refused request leaves the stack as it was.
        if (top && (top->isOpening || top->isClosing)) return;
        panelStack_.pop_back();
        if (top) top->Hide();
    }
    if (panelStack_.empty()) return;
    if (BasePanel* below = panelStack_.back().get()) {
        below->Resume();
        curPanelType = below->panelType;
    }
}

void UIMgr::SetPassHideAction(PanelType panelType, PanelType nextPanelType) {
    BasePanel* from = panel(panelType);
    BasePanel* to = panel(nextPanelType);
    // The action is copied, so the first panel still holds it afterwards.
    if (from && to) to->HideAction = from->HideAction;
}

void UIMgr::SetGraphicRaycasterState(bool state) {
    for (const wm::Ref<wm::SceneObject>& canvas : canvasList) {
        if (!canvas.get()) continue;
        // A layer object under its canvas switches the canvas it belongs to.
        if (auto* raycaster = canvas->getComponentInParent<wm::GraphicRaycaster>())
            raycaster->setEnabled(state);
    }
}

// An inset of 50 sets the upper offset to -50, which lowers the layer's top edge; the horizontal
// offset becomes 0.
void UIMgr::ApplyTopInset() {
    const wm::SystemInfo& system = wm::SystemInfo::current();
    const float inset = panel_rules::topInset(system.screenWidth, system.screenHeight, system.safeArea.y);
    for (const wm::Ref<wm::SceneObject>& layer : uiLayerTransform) {
        if (!layer.get()) continue;
        if (auto* rect = layer->getComponent<wm::RectTransform>()) rect->setOffsetMax({0, -inset});
    }
}

void registerPanelManagerComponents(wm::ComponentRegistry& registry) {
    registry.add<UIMgr>("UIMgr")
        .field("canvasList", &UIMgr::canvasList)
        .field("uiLayerTransform", &UIMgr::uiLayerTransform);
}

} // namespace wendmoor
