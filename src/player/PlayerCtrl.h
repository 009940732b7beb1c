#pragma once
/// PlayerCtrl: owns the player's character for one level — creates the hero on the road's
/// follower, dresses it in the picked elements' skin, shows the growth of the power level,
/// holds the duel numbers, walks the hero to its stand and plays the hit, death, revival and
/// victory sequences. The stage controller calls it at every stage change.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

#include <functional>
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

    /// Registers as Instance.
    void awake() override;
    /// Stops listening to the events subscribed in Init.
    void onDestroy() override;
    /// The camera-target step, after every per-frame update: the target stays centred on the
    /// road, 1.7 units behind the model.
    void lateUpdate() override;

    /// Once per scene load (stage controller): fight numbers and listeners at once, the
    /// follower parked at 1 % of the road after 0.05 s, the hero model created after 1 s.
    void Init();
    /// Follow switch off, follower restarted at 1 % of the road.
    void SetPlayerSF();
    /// The shop chose another character (until the run starts): the model is replaced.
    void SelectPlayerIdChange(const std::string& selectMonsterId);
    /// Dresses the model in the picked elements' skin (the second skin on double-element
    /// levels) and initialises its body slots with the first pick.
    void SetElementSkin(const std::vector<std::string>& ElementId);
    /// Unless paused, the follower runs at the run state's speed.
    void PlayerSpeedChange(float playerSpeed);
    /// The growth display of the power level: skin fill, hair, locomotion mode.
    void PlayerLvChange(int playLvNum);
    /// The hero starts running; the model can no longer be replaced; the ceiling is copied.
    void GameStart();
    void GamePause();
    void GameResume();
    /// Tweens the model's local rotation to `r` (Euler degrees) in 1.5 s, the short way.
    void RotatePlayer(wm::Vec3 r);
    /// Finish line crossed: fight numbers fixed again, the walk to the duel stand, the damage
    /// per blow computed from the growth reached.
    void BeginFight();
    void StopRunningAnim();
    /// An enemy blow landed: health drops; only health below 0 ends the duel.
    void PlayerBeHit();
    /// Input gates closed, ragdoll on; the follower stops 0.2 s later. Restarts when repeated.
    void PlayerDead();
    void PlayerJump(float power);
    /// Back into the duel at full health and full power.
    void PlayerReborn();
    void PlayerVictory();

    /// Where a killing blow is reported: the stage controller's PlayerDead unless replaced
    /// (the simulator and tests record the call here).
    std::function<void()> playerDeadCall;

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
    float control1() const { return _Control1; }
    float control2() const { return _Control2; }
    int enemyAttackNum() const { return _enemyAttackNum; }
    wm::SceneObject* cameraTarget() const { return Follwer.get(); }
    wm::SceneObject* hairObject() const { return _charHairGO.get(); }

private:
    void CreateHero();
    void InitHero(const std::string& id);
    void InitFightData();
    void InitPlayerAttackNum();
    void ApplySkin(wm::SkinnedMeshRenderer* renderer, const std::string& elementId);
    void Unsubscribe();
    wm::Routine DeathSequence();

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
