#include "PanelStandIns.h"

#include "core/GameDataMgr.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "duel/EnemyCtrl.h"
#include "platform/log/Log.h"
#include "player/PlayerCtrl.h"
#include "stage/GameMgr.h"
#include "track/LevelElementMgr.h"
#include "track/RoadCtrl.h"
#include "track/StartPlatform.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace wendmoor::sim {

namespace {
/// Frames a player takes to look at a screen and press its button.
constexpr int kReadFrames = 45;
/// The home panel's buttons slide away for 1 s before the run may start.
constexpr int kHideFrames = 30;
} // namespace

void PanelStandIns::beginAttempt() {
    framesInAttempt_ = 0;
    picksMade_ = false;
    readyIn_ = -1;
    pending_.reset();
}

void PanelStandIns::afterFrame() {
    ++framesInAttempt_;
    GameDataMgr& run = GameDataMgr::Instance();
    PlayerCtrl* player = PlayerCtrl::Instance;
    // The home panel offers picks from level 3 on, once the hero stands ready and the
    // transition mask has opened (about 3 s after the level loaded).
    if (!picksMade_ && run.gameStage == GameStage::Preparing && player && player->charGO.get() &&
        PlayerData::Instance().curGameLv() >= 3 && framesInAttempt_ >= 100) {
        pickElements();
    }
    if (readyIn_ >= 0 && --readyIn_ < 0) {
        if (GameMgr* mgr = GameMgr::Instance) mgr->GameReady();
    }
    if (pending_ && --pressIn_ <= 0) {
        const PanelType type = *pending_;
        pending_.reset();
        GameMgr* mgr = GameMgr::Instance;
        if (!mgr) return;
        if (type == PanelType::GameEndingPanel)
            mgr->BeginNextLv();
        else
            mgr->BeginRestartLv();
    }
}

void PanelStandIns::panelShown(PanelType type) {
    if (type != PanelType::GameEndingPanel && type != PanelType::GameLosePanel) return;
    pending_ = type;
    pressIn_ = kReadFrames;
}

void PanelStandIns::pickElements() {
    picksMade_ = true;
    GameDataMgr& run = GameDataMgr::Instance();
    PlayerData& data = PlayerData::Instance();
    // The buttons offer unlocked elements in random order; the player takes them in turn.
    // The home panel sets the number of picks from the level table's row (level mod 30).
    run.elementNum =
        std::atoi(LevelData::Instance().GetEnemyElementNum(std::to_string(data.curGameLv() % 30)).c_str());
    std::vector<std::string> offered = data.GetUnlockElementIdList();
    const int count = run.elementNum > 0 ? run.elementNum : 1;
    std::vector<std::string> picks;
    while (static_cast<int>(picks.size()) < count && !offered.empty()) {
        const int i = random_.range(0, static_cast<int>(offered.size()));
        picks.push_back(offered[static_cast<std::size_t>(i)]);
        offered.erase(offered.begin() + i);
    }
    while (static_cast<int>(picks.size()) < count)
        picks.push_back(picks.empty() ? "1" : picks.front());

    data.Elementstr(picks);
    if (PlayerCtrl* player = PlayerCtrl::Instance) player->SetElementSkin(picks);
    StartPlatform::Instance().PlayerLaserPart();
    if (RoadCtrl* road = RoadCtrl::Instance) {
        if (LevelElementMgr* elements = road->levelElementMgr.get()) elements->SelectElements();
    }
    if (EnemyCtrl* enemy = EnemyCtrl::Instance) enemy->CreateEnemy();
    readyIn_ = kHideFrames;
}

} // namespace wendmoor::sim
