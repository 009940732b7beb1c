#pragma once
/// GameUIPanel: the run HUD. This thin version keeps the calls the run and the duel make.

#include <string>

namespace wendmoor {

class GameUIPanel {
public:
    static GameUIPanel& Instance();

    void GameStart() {}
    void BeginFight() {}
    void GameLose() {}
    void PlayerReborn() {}
    void EnemyDead() {}
    void RefreshPanelState(bool /*isRestart*/) {}
    void ShowTipText(const std::string& content) { tipText = content; }
    void HideTipText() { tipText.clear(); }

    std::string tipText;
};

} // namespace wendmoor
