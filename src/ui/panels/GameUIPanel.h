#pragma once
/// GameUIPanel: the base screen, opened first and never closed. It shows the level and the
/// jewels, hosts the home panel and the upgrade buttons, the upgrade screen shown before later
/// levels, the run panel with the power bar and the picked elements' icons, the duel panel with
/// both health bars and their damage numbers, a tip line and a broadcast line, and the buttons
/// to the settings, the shop, the element collection and the host's further games. It follows
/// the run through GameMgr's calls and the run state's and the progress record's events.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "ui/BasePanel.h"

#include <string>
#include <vector>

namespace wm {
class Button;
class Image;
class ParticleSystem;
class Slider;
class Text;
} // namespace wm

namespace wendmoor {

class IdlePanel;
class UpgradeBtnItem;

class GameUIPanel : public BasePanel {
public:
    static GameUIPanel* Instance;

    wm::Ref<wm::Text> gameLvText; ///< its parent is the level banner
    wm::Ref<UpgradeBtnItem> upgradeDamageBtnGO;
    wm::Ref<UpgradeBtnItem> upgradeHpBtnGO;
    wm::Ref<wm::Text> tipText;
    wm::Ref<wm::SceneObject> moreGameBtnGO;
    wm::Ref<wm::SceneObject> gameStartTipGO;
    wm::Ref<wm::Text> curJewelCountText;
    wm::Ref<IdlePanel> idlePanel;
    wm::Ref<wm::SceneObject> upgradePanelGO;
    int curJewelNum = 0;
    wm::Ref<wm::SceneObject> playerLvGO;
    wm::Ref<wm::Slider> playerLvSlider;
    std::vector<wm::Ref<wm::Image>> playerLvElementIconImgs;
    wm::Ref<wm::ParticleSystem> playerLvGlow;
    wm::Ref<wm::SceneObject> fullLevelText;
    bool isPlay = false;
    wm::Ref<wm::SceneObject> runPanel;
    wm::Ref<wm::SceneObject> fightHpGO;
    wm::Ref<wm::SceneObject> fightClickTipGO;
    wm::Ref<wm::Slider> playerHpSlider;
    wm::Ref<wm::Slider> enemyHpSlider;
    wm::Ref<wm::Text> playerHpText;
    wm::Ref<wm::Text> enemyHpText;
    wm::Ref<wm::Text> playerReduceHpNumText;
    wm::Ref<wm::Text> enemyReduceHpNumText;
    wm::Ref<wm::Text> broadcastText;
    // The buttons, bound to their handlers in Init.
    wm::Ref<wm::Button> settingBtn;
    wm::Ref<wm::Button> shopBtn;
    wm::Ref<wm::Button> elementBtn;
    wm::Ref<wm::Button> moreGameBtn;
    wm::Ref<wm::Button> continueBtn;

    void Init() override;
    void Show() override;
    void onDestroy() override;

    void RefreshPanelState(bool isRestart = false);
    void ShowPanel(bool isRestart);
    void UpdateUpgradeBtn();
    void GameStart();
    void ShowRunPanel();
    void HideRunPanel();
    void LvElementChange();
    void BeginFight();
    void GameLose();
    void PlayerReborn();
    void EnemyDead();
    void ShowIdlePanelBtn();
    void ShowTipText(const std::string& content);
    void HideTipText();
    void ShowBroadcastText(const std::string& content);
    void ShowStart() {}
    void ShowEnd() {}
    void LoadSceneSuccess() {}

    void GameSettingBtnOnClick();
    void GameShopBtnOnClick();
    void GameElementBtnOnClick();
    void MoreGameBtnOnClick();
    void ContinueBtnOnLCick();

    void PlayerLvChange(int playLvNum);
    void FullLevelEffect(bool isFull);
    void PlayerHpChange(int curHp, int maxHp);
    void EnemyHpChange(int curHp, int maxHp);
    void CurPlayerAttackNumChange(int curPlayerAttackNum);
    void CurLvPlayerAttackCountChange(int) {}
    void CurJewelChange(int total);

    float playerLvMaxNum() const { return _playerLvMaxNum; }

private:
    void subscribe();
    void unsubscribe();
    void bindButtons();
    /// A damage number rising from (x, −490) to y = −352, then gone.
    void riseDamageNumber(wm::Text* label, float x);
    wm::SceneObject* levelBanner() const;

    float _playerLvMaxNum = 0;
    wm::TweenHandle tweener;
    std::vector<wm::EventToken> runTokens_;
    wm::EventToken jewelToken_ = 0;
    bool subscribed_ = false;
};

} // namespace wendmoor
