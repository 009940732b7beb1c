#pragma once
/// EnemyCtrl: owns the level's enemy — created from the level table, dressed in the incorrect
/// element's skin, striking on a rhythm that every landed player blow resets.

#include "duel/DuelRules.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace wm {
class CharacterController;
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
} // namespace wm

namespace wendmoor {

class AnimatorMgr;
class CharSlotCtrl;

class EnemyCtrl : public wm::Component {
public:
    static EnemyCtrl* Instance;

    void awake() override;
    void onDestroy() override;

    void Init();
    void CreateEnemy();
    void InitEnemy();
    void BeginFight();
    void EnemyBeHit();
    void CurPlayerAttackNumChange(int n);
    void PlayerDead();
    void PlayerReborn();
    void EnemyDead();
    void GamePause();
    void GameResume();
    /// Every physics step while the stage is not Loading (the argument is not used).
    void UpdateFrame(float t);

    wm::Ref<wm::SceneObject> enemyGO;
    wm::Ref<wm::CharacterController> characterCtrl;
    wm::Ref<wm::SceneObject> groundCheckTF;
    float groundCheckRadius = 0.5f;
    std::uint32_t layerMask = 0xFFFFFFFFu;
    const float gravity = -9.8f;
    wm::Vec3 velocity{0, 0, 0};
    bool isGround = false;
    /// Seconds between enemy attacks.
    int attackInterval = 2;
    wm::Ref<wm::SkinnedMeshRenderer> curElementSkinSMR;
    std::vector<wm::Ref<CharSlotCtrl>> charSlotCtrlList;
    bool isAttackFinish = true;
    std::vector<wm::Ref<wm::Rigidbody>> ragdollRigidbodies;
    std::vector<wm::Ref<wm::Collider>> ragdollColliders;

    int enemyHp() const { return _enemyHp; }
    int enemyMaxHp() const { return _enemyMaxHp; }
    /// Number 1 … 4 of the next enemy attack (read by tests and the simulator).
    int attackCount() const { return _attackCount; }
    /// The attack rhythm runs.
    bool isAutoFighting() const { return _isAutoFighting; }
    /// Seconds left on the attack countdown.
    int attackCountDownTime() const { return _rhythm.attackCountDownTime; }

private:
    void EnemyAttack();
    void InitRagdoll();
    void EnableRagdoll();
    /// Forgets every part of the previous model (it may live until the end of the frame).
    void ForgetModel();
    void ApplyElementSkin();
    void StartAttackRhythm();
    wm::Routine AttackRhythm();
    wm::Routine DisableAnimatorAtEndOfFrame();

    wm::Ref<AnimatorMgr> _animatorMgr;
    EnemyRhythm _rhythm;
    int _curPlayerAttackNum = 0;
    int _enemyHp = 0;
    int _enemyMaxHp = 0;
    int _curLv = 0;
    std::vector<int> _unlockEnemyLvList;
    bool _isAutoFighting = false;
    int _attackCount = 1;
    wm::EventToken _attackNumToken = 0;
};

} // namespace wendmoor
