#pragma once
/// AnimatorEventMgr: receives the events placed in the animation clips (footsteps, the moment a
/// blow lands, the end of an attack) and turns them into sounds and duel damage. Each event
/// name is a method defined by name on this component.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wendmoor {

class AttackParticleMgr;

class AnimatorEventMgr : public wm::Component {
public:
    void awake() override;
    void start() override;

    void RunningAnimEvent();
    void SwimmingAnimEvent();
    void FlyingAnimEvent() {}
    /// The player's blow lands.
    void AttackAnimEvent();
    /// The enemy's blow lands.
    void EnemyAttackAnimEvent();
    void OnAttackEnded();
    void OnEnemyAttackEnded();

    wm::Ref<AttackParticleMgr> attackParticleMgr;
};

} // namespace wendmoor
