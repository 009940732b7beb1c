/*
 * Turns the named events of animation clips into sounds, blows and attack-end flags. awake
 * publishes the handlers by name and start looks up the particle replayer; after that the clips
 * drive everything. A blow event calls the struck side's controller through its static Instance,
 * then plays the attack sound and the particles, while an end event sets the flag that lets the
 * side that struck attack again.
 */
#include "duel/AnimatorEventMgr.h"

#include "audio/AudioMgr.h"
#include "duel/EnemyCtrl.h"
#include "platform/scene/SceneObject.h"
#include "player/AttackParticleMgr.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerMovementCtrl.h"

namespace wendmoor {

void AnimatorEventMgr::awake() {
    // Adapts a member function to the named-method signature and drops the string argument, which
    // the handlers do not take. The handler pointer is captured by value because the stored lambda
    // outlives this call.
    const auto bind = [this](const char* name, void (AnimatorEventMgr::*handler)()) {
        defineMethod(name, [this, handler](const std::string&) { (this->*handler)(); });
    };
    bind("RunningAnimEvent", &AnimatorEventMgr::RunningAnimEvent);
    bind("Step", &AnimatorEventMgr::Step);
    bind("SwimmingAnimEvent", &AnimatorEventMgr::SwimmingAnimEvent);
    bind("FlyingAnimEvent", &AnimatorEventMgr::FlyingAnimEvent);
    bind("AttackAnimEvent", &AnimatorEventMgr::AttackAnimEvent);
    bind("OnMadeDamage", &AnimatorEventMgr::OnMadeDamage);
    bind("EnemyAttackAnimEvent", &AnimatorEventMgr::EnemyAttackAnimEvent);
    bind("OnEnemyMadeDamage", &AnimatorEventMgr::OnEnemyMadeDamage);
    bind("OnAttackEnded", &AnimatorEventMgr::OnAttackEnded);
    bind("OnEnemyAttackEnded", &AnimatorEventMgr::OnEnemyAttackEnded);
}

void AnimatorEventMgr::start() {
    attackParticleMgr = object().getComponentInChildren<AttackParticleMgr>();
}

void AnimatorEventMgr::RunningAnimEvent() {
    AudioMgr::Instance().PlaySound(SoundName::Run);
}

void AnimatorEventMgr::SwimmingAnimEvent() {
    AudioMgr::Instance().PlaySound(SoundName::Swimming_Sound);
}

void AnimatorEventMgr::AttackAnimEvent() {
    // Without an enemy only the damage is skipped; the sound and particles still play.
    if (EnemyCtrl::Instance) EnemyCtrl::Instance->EnemyBeHit();
    AudioMgr::Instance().PlaySound(SoundName::Attack);
    showAttackParticles();
}

void AnimatorEventMgr::EnemyAttackAnimEvent() {
    if (PlayerCtrl::Instance) PlayerCtrl::Instance->PlayerBeHit();
    AudioMgr::Instance().PlaySound(SoundName::Attack);
    showAttackParticles();
}

void AnimatorEventMgr::OnAttackEnded() {
    if (PlayerMovementCtrl::Instance) PlayerMovementCtrl::Instance->isAttackFinish = true;
}

void AnimatorEventMgr::OnEnemyAttackEnded() {
    if (EnemyCtrl::Instance) EnemyCtrl::Instance->isAttackFinish = true;
}

void AnimatorEventMgr::showAttackParticles() {
    if (AttackParticleMgr* particles = attackParticleMgr.get()) particles->AttackParticleShow();
}

} // namespace wendmoor
