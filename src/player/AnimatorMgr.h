#pragma once
/// AnimatorMgr: the only place that talks to a model's animation controller. Every animation
/// request of the game goes through one of these named operations.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wm {
class Animator;
}

namespace wendmoor {

/// Whose attack clips an attack plays.
enum class AttackSide { Player, Enemy };

class AnimatorMgr : public wm::Component {
public:
    /// Takes the animation controller on this object.
    void Init();
    void StartRunning();
    void StopRunning();
    void Run();
    void HardRun();
    void Fly();
    void Jump();
    void Fall();
    void SetMoveSpeed(float moveSpeed);
    void BeginCombat();
    /// Attack `attack` of a chain (1, 2 or 3; anything else is the fourth) of the player's or the
    /// enemy's set of attack clips.
    void PlayAttack(AttackSide side, int attack);
    void Attack1();
    void Attack2();
    void Attack3();
    void Attack4();
    void EnemyAttack1();
    void EnemyAttack2();
    void EnemyAttack3();
    void EnemyAttack4();
    /// Only in the duel: the "Hit" trigger and, when the camera allows it, a shake.
    void BeHit();
    void FinalAttack();
    void AttackFast();
    void Victory();
    void StopAttacking();
    void Dead();
    void Reborn();
    /// Animation speed factor (0 freezes the model: pause).
    void SetSpeed(float speed);

    wm::Ref<wm::Animator> animator;
};

} // namespace wendmoor
