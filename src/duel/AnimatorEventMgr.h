#pragma once
/// AnimatorEventMgr: receives the events placed in the animation clips (footsteps, the moment a
/// blow lands, the end of an attack) and turns them into sounds and duel damage. Each event
/// name is a method defined by name on this component, so the animator on the same object
/// reaches it. The handlers do not ask which model they sit on: the clips decide by the event
/// names they carry.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wendmoor {

class AttackParticleMgr;

class AnimatorEventMgr : public wm::Component {
public:
    /// Defines every clip event by name.
    void awake() override;
    /// Takes the first hit-particle replayer below this object (there may be none).
    void start() override;

    /// Footsteps ("RunningAnimEvent", "Step"): the run sound.
    void RunningAnimEvent();
    void Step() { RunningAnimEvent(); }
    void SwimmingAnimEvent();
    void FlyingAnimEvent() {}
    /// The player's blow lands ("AttackAnimEvent", "OnMadeDamage").
    void AttackAnimEvent();
    void OnMadeDamage() { AttackAnimEvent(); }
    /// The enemy's blow lands ("EnemyAttackAnimEvent", "OnEnemyMadeDamage").
    void EnemyAttackAnimEvent();
    void OnEnemyMadeDamage() { EnemyAttackAnimEvent(); }
    /// The player's attack clip ended: the next attack may start.
    void OnAttackEnded();
    /// The enemy's attack clip ended.
    void OnEnemyAttackEnded();

    wm::Ref<AttackParticleMgr> attackParticleMgr;

private:
    void showAttackParticles();
};

} // namespace wendmoor
