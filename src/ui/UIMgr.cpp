#include "ui/UIMgr.h"

#include "platform/log/Log.h"

namespace wendmoor {

const char* panelTypeText(PanelType type) {
    switch (type) {
    case PanelType::LoadingPanel:
        return "LoadingPanel";
    case PanelType::GameUIPanel:
        return "GameUIPanel";
    case PanelType::GameEndingPanel:
        return "GameEndingPanel";
    case PanelType::GameLosePanel:
        return "GameLosePanel";
    case PanelType::ChestUIPanel:
        return "ChestUIPanel";
    }
    return "";
}

UIMgr& UIMgr::Instance() {
    static UIMgr instance;
    return instance;
}

void UIMgr::ShowPanel(PanelType type, std::function<void()>) {
    wm::log::info("panel {} opened", panelTypeText(type));
    shown_.push_back(type);
}

std::vector<PanelType> UIMgr::takeShownPanels() {
    std::vector<PanelType> out;
    out.swap(shown_);
    return out;
}

} // namespace wendmoor
