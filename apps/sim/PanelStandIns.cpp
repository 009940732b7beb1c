#include "PanelStandIns.h"

#include "stage/GameMgr.h"

namespace wendmoor::sim {

namespace {
/// Frames a player takes to look at a screen and press its button.
constexpr int kReadFrames = 45;
} // namespace

void PanelStandIns::beginAttempt() {
    pending_.reset();
}

void PanelStandIns::afterFrame() {
    if (!pending_ || --pressIn_ > 0) return;
    const PanelType type = *pending_;
    pending_.reset();
    GameMgr* mgr = GameMgr::Instance;
    if (!mgr) return;
    if (type == PanelType::GameEndingPanel)
        mgr->BeginNextLv();
    else
        mgr->BeginRestartLv();
}

bool PanelStandIns::panelShown(PanelType type) {
    if (type != PanelType::GameEndingPanel && type != PanelType::GameLosePanel) return false;
    pending_ = type;
    pressIn_ = kReadFrames;
    return true;
}

} // namespace wendmoor::sim
