/*
 * Translates the game's requests into parameter writes on one animator: integers for lasting
 * modes, triggers for one-off moves, a bool for death and a float for movement speed. Init() fills
 * the reference the other methods use; while it is empty their animator writes are skipped. Being
 * hit, the final attack and the quick attack also reach the camera or the audio, and those effects
 * do not depend on the animator.
 */
#include "player/AnimatorMgr.h"

#include "audio/AudioMgr.h"
#include "camera/CameraMgr.h"
#include "core/GameDataMgr.h"
#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"

namespace wendmoor {

namespace {
/// The duel's camera shakes (being hit, the quick attack) pass the camera director's gate.
void shakeCameraIfAllowed(float seconds) {
    CameraMgr& camera = CameraMgr::Instance();
    // A shake requested while the flag is off is dropped, not postponed.
    if (camera._isCanShakeCamera) camera.ShakeCamera(seconds, 0.3f);
}
} // namespace

void AnimatorMgr::Init() {
    animator = object().getComponent<wm::Animator>();
}

void AnimatorMgr::StartRunning() {
    if (wm::Animator* a = animator.get()) {
        // Undoes the 1 set by BeginCombat(), and clears a MoveState left over from flying or
        // jumping.
        a->setInteger("GameState", 0);
        a->setInteger("MoveState", 0);
    }
}

void AnimatorMgr::StopRunning() {
    // Only fires the trigger; GameState and MoveState keep their last values.
    if (wm::Animator* a = animator.get()) a->setTrigger("Idle");
}

void AnimatorMgr::Run() {
    // MoveState holds 0 for running, 1 for hard running, 2 for flying and 3 for jumping. A value
    // stays until another call overwrites it, so flying lasts until a different movement is
    // requested.
    if (wm::Animator* a = animator.get()) a->setInteger("MoveState", 0);
}

void AnimatorMgr::HardRun() {
    if (wm::Animator* a = animator.get()) a->setInteger("MoveState", 1);
}

void AnimatorMgr::Fly() {
    if (wm::Animator* a = animator.get()) a->setInteger("MoveState", 2);
}

void AnimatorMgr::Jump() {
    if (wm::Animator* a = animator.get()) a->setInteger("MoveState", 3);
}

void AnimatorMgr::Fall() {
    if (wm::Animator* a = animator.get()) {
        // The trigger starts the fall, while the reset to 0 keeps the 2 or 3 of a flight or jump
        // from outlasting it.
        a->setTrigger("IsFall");
        a->setInteger("MoveState", 0);
    }
}

void AnimatorMgr::SetMoveSpeed(float moveSpeed) {
    if (wm::Animator* a = animator.get()) a->setFloat("MoveSpeed", moveSpeed);
}

void AnimatorMgr::BeginCombat() {
    if (wm::Animator* a = animator.get()) a->setInteger("GameState", 1);
}

void AnimatorMgr::PlayAttack(AttackSide side, int attack) {
    using Play = void (AnimatorMgr::*)();
    // Both tables list their attacks in the same order, so one index serves either side; a
    // reordered entry would play the wrong clip.
    static constexpr Play kPlayer[] = {&AnimatorMgr::Attack1, &AnimatorMgr::Attack2, &AnimatorMgr::Attack3,
                                       &AnimatorMgr::Attack4};
    static constexpr Play kEnemy[] = {&AnimatorMgr::EnemyAttack1, &AnimatorMgr::EnemyAttack2,
                                      &AnimatorMgr::EnemyAttack3, &AnimatorMgr::EnemyAttack4};
    // Numbers 1 to 3 become 0 to 2 and everything else, such as 0 or 7, becomes 3, so the index
    // stays inside the four entries. Enemy attack 2 gives index 1 and fires "EnemyAttack 2".
    const int i = attack >= 1 && attack <= 3 ? attack - 1 : 3;
    (this->*(side == AttackSide::Enemy ? kEnemy : kPlayer)[i])();
}

void AnimatorMgr::Attack1() {
    if (wm::Animator* a = animator.get()) a->setTrigger("Attack 1");
}

void AnimatorMgr::Attack2() {
    if (wm::Animator* a = animator.get()) a->setTrigger("Attack 2");
}

void AnimatorMgr::Attack3() {
    if (wm::Animator* a = animator.get()) a->setTrigger("Attack 3");
}

void AnimatorMgr::Attack4() {
    if (wm::Animator* a = animator.get()) a->setTrigger("Attack 4");
}

void AnimatorMgr::EnemyAttack1() {
    if (wm::Animator* a = animator.get()) a->setTrigger("EnemyAttack 1");
}

void AnimatorMgr::EnemyAttack2() {
    if (wm::Animator* a = animator.get()) a->setTrigger("EnemyAttack 2");
}

void AnimatorMgr::EnemyAttack3() {
    if (wm::Animator* a = animator.get()) a->setTrigger("EnemyAttack 3");
}

void AnimatorMgr::EnemyAttack4() {
    if (wm::Animator* a = animator.get()) a->setTrigger("EnemyAttack 4");
}

void AnimatorMgr::BeHit() {
    // Leaves before both the trigger and the shake, so a hit reported in another stage has no
    // effect.
    if (GameDataMgr::Instance().gameStage != GameStage::Fighting) return;
    if (wm::Animator* a = animator.get()) a->setTrigger("Hit");
    shakeCameraIfAllowed(1.0f);
}

void AnimatorMgr::FinalAttack() {
    if (wm::Animator* a = animator.get()) a->setTrigger("Final Attack");
    AudioMgr::Instance().PlaySound(SoundName::Monster_Shout);
}

void AnimatorMgr::AttackFast() {
    if (wm::Animator* a = animator.get()) a->setTrigger("AttackFast");
    // Outside the animator check, so the sound and the shake request happen even without a model
    // to animate.
    AudioMgr::Instance().PlaySound(SoundName::Attack);
    shakeCameraIfAllowed(0.5f);
}

void AnimatorMgr::Victory() {
    if (wm::Animator* a = animator.get()) a->setTrigger("Victory");
}

void AnimatorMgr::StopAttacking() {
    if (wm::Animator* a = animator.get()) a->setTrigger("Stop Attacking");
}

void AnimatorMgr::Dead() {
    // A bool, not a trigger, so the state holds until Reborn() clears it and repeated calls change
    // nothing.
    if (wm::Animator* a = animator.get()) a->setBool("Dead", true);
}

void AnimatorMgr::Reborn() {
    if (wm::Animator* a = animator.get()) a->setBool("Dead", false);
}

void AnimatorMgr::SetSpeed(float speed) {
    // Scales the animator itself, unlike the "MoveSpeed" parameter. The factor stays until the
    // next call, so a pause made with 0 needs another call to resume.
    if (wm::Animator* a = animator.get()) a->speed = speed;
}

} // namespace wendmoor
