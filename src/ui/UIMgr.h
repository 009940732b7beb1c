#pragma once
/// UIMgr: opens and closes panels. Until the panels exist it records what was asked, so the
/// simulator can answer the way a player would.

#include "ui/PanelType.h"

#include <functional>
#include <vector>

namespace wendmoor {

class UIMgr {
public:
    static UIMgr& Instance();

    /// Opens a panel; `hideAction` runs when it closes.
    void ShowPanel(PanelType type, std::function<void()> hideAction = {});
    /// Panels opened and not yet taken by takeShownPanels().
    std::vector<PanelType> takeShownPanels();

private:
    std::vector<PanelType> shown_;
};

} // namespace wendmoor
