#pragma once
/// PlayerCtrl: owns the player's character for one level — creates the hero on the road's
/// follower, dresses it in the picked elements' skin, shows the growth of the power level,
/// holds the duel numbers, walks the hero to its stand and plays the hit, death, revival and
/// victory sequences. The stage controller calls it at every stage change.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace wm {
class SkinnedMeshRenderer;
class SplineFollower;
} // namespace wm

namespace wendmoor {

class AnimatorMgr;
class CharSlotCtrl;
class JoyMove;

class PlayerCtrl : public wm::Component {
public:
    static PlayerCtrl* Instance;

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override; // the camera-target step, after every per-frame update

    void Init();
    void SetPlayerSF();
    void SelectPlayerIdChange(const std::string& selectMonsterId);
    void SetElementSkin(const std::vector<std::string>& ElementId);
    void PlayerSpeedChange(float playerSpeed);
    void PlayerLvChange(int playLvNum);
    void GameStart();
    void GamePause();
    void GameResume();
    /// Tweens the model's local rotation to `r` (Euler degrees) in 1.5 s, the short way.
    void RotatePlayer(wm::Vec3 r);
    void BeginFight();
    void StopRunningAnim();
    void PlayerBeHit();
    void PlayerDead();
    void PlayerJump(float power);
    void PlayerReborn();
    void PlayerVictory();

    wm::Ref<JoyMove> joyMove;
    wm::Ref<wm::SplineFollower> playerSF;
    wm::Ref<wm::SceneObject> charGO;
    wm::Ref<wm::SkinnedMeshRenderer> curElementSkinSMR;
    wm::Ref<wm::SkinnedMeshRenderer> curElementSkinSMRPro;
    std::vector<wm::Ref<CharSlotCtrl>> charSlotCtrlList;
    wm::Ref<AnimatorMgr> curAnimatorMgr;

    // Read by tests and the simulator.
    int playerHp() const { return _playerHp; }
    int playerMaxHp() const { return _playerMaxHp; }
    int curPlayerAttackNum() const { return _curPlayerAttackNum; }
    float effectControlValue() const { return _effectControlValue; }

private:
    void CreateHero();
    void InitHero(const std::string& id);
    void InitFightData();
    void InitPlayerAttackNum();

    wm::Ref<wm::SceneObject> _Bip001;
    bool _isGamePause = false;
    float _gamePauseRunSpeed = 0;
    wm::Ref<wm::SceneObject> _charHairGO;
    std::string _curLvElementID;
    std::string _curLvElementID1;
    wm::Ref<wm::SceneObject> Follwer;
    std::string _selectHeroId;
    int _playerLvNum = 0;
    int _playerLvMaxNum = 0;
    float _effectControlValue = 0;
    float _Control1 = 0;
    float _Control2 = 0;
    int _enemyAttackNum = 0;
    int _playerHp = 0;
    int _playerMaxHp = 0;
    int _playerAttackNum = 0;
    int _playerAttackSkillLv = 0;
    int _playerHpSkillLv = 0;
    int _curPlayerAttackNum = 0;
    wm::EventToken _speedToken = 0, _lvToken = 0, _selectToken = 0;
};

} // namespace wendmoor
