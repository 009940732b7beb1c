/*
 * Moves the hero model: update applies gravity, feeds the measured speed to the animator and ramps
 * the running speed, while Move adds the sideways steps. Both go through the model's
 * CharacterController, which Init has to look up again for each new model; without one they do
 * nothing. The ramped speed is not applied here but handed to GameDataMgr. On death the ragdoll
 * bodies take over from the animator and the controller, and on revival the same parts are
 * switched back.
 */
#include "player/PlayerMovementCtrl.h"

#include "camera/CameraMgr.h"
#include "core/GameDataMgr.h"
#include "data/GameConfigData.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "player/AnimatorMgr.h"
#include "player/MovementRules.h"
#include "player/PlayerCtrl.h"

namespace wendmoor {

namespace {
// Looked up on each call and not cached, so a replaced model is picked up at once.
wm::SceneObject* heroModel() {
    return PlayerCtrl::Instance ? PlayerCtrl::Instance->charGO.get() : nullptr;
}
AnimatorMgr* heroAnimator() {
    return PlayerCtrl::Instance ? PlayerCtrl::Instance->curAnimatorMgr.get() : nullptr;
}
constexpr const char* kFreezeRoutine = "FreezeAnimatorAtEndOfFrame";
} // namespace

PlayerMovementCtrl* PlayerMovementCtrl::Instance = nullptr;

void PlayerMovementCtrl::awake() {
    Instance = this;
}

void PlayerMovementCtrl::onDestroy() {
    // A controller destroyed after a newer one has registered must not clear the newer one's
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void PlayerMovementCtrl::Init() {
    wm::SceneObject* model = heroModel();
    playerSpeed = 0;
    maxPlayerSpeed = GameConfigData::Instance().playerMaxSpeed;
    // A new model must not wait for an attack that the old one never finished.
    isAttackFinish = true;
    if (!model) {
        // Clearing both references makes update and Move return early; InitRagdoll still runs to
        // drop the old model's parts.
        characterCtrl.reset();
        groundCheckTF.reset();
        InitRagdoll();
        return;
    }
    // Starts the speed measurement at the new model's place, so the first frame does not count the
    // distance from the old one.
    last_pos = model->transform().position();
    characterCtrl = model->getComponentInChildren<wm::CharacterController>(true);
    wm::Transform* ground = model->transform().find("GroundCheck");
    groundCheckTF = ground ? &ground->object() : nullptr;
    InitRagdoll();
}

void PlayerMovementCtrl::update() {
    wm::CharacterController* controller = characterCtrl.get();
    wm::SceneObject* model = heroModel();
    if (!controller || !model || !isRoadCreateFinish) return;
    const float dt = engine().clock().deltaTime;

    const wm::SceneObject* ground = groundCheckTF.get();
    // Without a ground object or a scene the hero counts as airborne.
    isGround = ground && object().scene() &&
               wm::Physics::checkSphere(*object().scene(), ground->transform().position(), groundCheckRadius,
                                        layerMask);
    const FallStep fall = fallStep(velocity.y, isGround, gravity * dt, dt);
    velocity.y = fall.velocityY;
    controller->move(velocity * dt);

    // Read after the move and compared with the previous update, so the animated speed also covers
    // sideways steps and movement of the parent in between.
    current_pos = model->transform().position();
    if (AnimatorMgr* animator = heroAnimator())
        animator->SetMoveSpeed(animationMoveSpeed(current_pos, last_pos, dt));
    last_pos = current_pos;

    const SpeedStep step =
        speedRampStep(playerSpeed, isSpeedUp, maxPlayerSpeed, GameConfigData::Instance().moveAcc);
    playerSpeed = step.playerSpeed;
    // MoveBreak and SpeedDownOnce write only the field; GameDataMgr learns of the speed here, once
    // a ramp step reports a change.
    if (step.changed) GameDataMgr::Instance().playerSpeed(playerSpeed);
}

void PlayerMovementCtrl::Move(wm::Vec2 v, float time) {
    wm::SceneObject* model = heroModel();
    wm::CharacterController* controller = characterCtrl.get();
    if (!model || !controller) return;
    wm::Transform& t = model->transform();
    // Sideways is the road's sideways (the holder's right), not the leaning model's: with the
    // lean's yaw in the direction a step would also carry the runner backwards, and on a bend it
    // slides off the road it never steered off.
    const wm::Vec3 across = t.parent() ? t.parent()->right() : t.right();
    const SideMove side =
        sideMove(v.x, t.localPosition().x, across, time, GameConfigData::Instance()._Moveturn);
    if (!side.moved) return;
    if (side.lean) {
        wm::TweenService& tweens = engine().tweens();
        // The completion runs half a second later, when the model may be gone, so it holds a Ref
        // and tests it instead of keeping the raw pointer. It then turns the model straight again
        // over another half second.
        wm::Ref<wm::SceneObject> leaning(model);
        tweens.localRotateTo(t, wm::Vec3{0, side.leanYaw, 0}, 0.5f).onComplete([leaning, &tweens] {
            if (wm::SceneObject* m = leaning.get())
                tweens.localRotateTo(m->transform(), wm::Vec3{0, 0, 0}, 0.5f);
        });
    }
    // The camera gets the sideways position from before this step's motion, because the controller
    // moves only afterwards.
    CameraMgr::Instance().RotateCamera(controller->transform().localPosition().x);
    controller->move(side.motion);
}

void PlayerMovementCtrl::SpeedDownOnce() {
    playerSpeed = speedDownOnce(playerSpeed, GameConfigData::Instance().moveAcc);
}

void PlayerMovementCtrl::Run() {
    // The mode is recorded even when there is no animator to show it; HardRun and Fly do the same.
    GameDataMgr::Instance().playerMoveType = PlayerMoveType::Run;
    if (AnimatorMgr* animator = heroAnimator()) animator->Run();
}

void PlayerMovementCtrl::HardRun() {
    GameDataMgr::Instance().playerMoveType = PlayerMoveType::HardRun;
    if (AnimatorMgr* animator = heroAnimator()) animator->HardRun();
}

void PlayerMovementCtrl::Fly() {
    GameDataMgr::Instance().playerMoveType = PlayerMoveType::Fly;
    if (AnimatorMgr* animator = heroAnimator()) animator->Fly();
}

void PlayerMovementCtrl::Attack() {
    const AttackStart start = startAttack(AttackChain{_attackCount, isAttackFinish});
    // Attack 0 means the tap is refused, and the chain stays as it was. Otherwise the advanced
    // chain is stored, with or without an animator.
    if (start.attack == 0) return;
    if (AnimatorMgr* animator = heroAnimator()) animator->PlayAttack(AttackSide::Player, start.attack);
    _attackCount = start.chain.attackCount;
    isAttackFinish = start.chain.isAttackFinish;
}

void PlayerMovementCtrl::Victory() {
    if (AnimatorMgr* animator = heroAnimator()) animator->Victory();
}

void PlayerMovementCtrl::InitRagdoll() {
    ragdollRigidbodies.clear();
    ragdollColliders.clear();
    // Bodies of a model handed back this frame are already queued for destruction: skipped.
    for (wm::Rigidbody* body : object().getComponentsInChildren<wm::Rigidbody>(true)) {
        body->setIsKinematic(true);
        wm::Collider* collider = nullptr;
        std::vector<wm::Collider*> colliders;
        body->object().getComponents(colliders);
        for (wm::Collider* c : colliders) {
            // A CharacterController is itself a Collider and may sit on the same object; it is
            // passed over so that it does not become a trigger in place of the bone's own
            // collider.
            if (!dynamic_cast<wm::CharacterController*>(c)) {
                collider = c;
                break;
            }
        }
        if (collider) collider->setIsTrigger(true);
        // The animator drives the bones until the ragdoll falls: physics leaves them out.
        body->setSimulated(false);
        ragdollRigidbodies.emplace_back(body);
        // Added even when null, because the two lists are paired by index: collider i belongs to
        // body i.
        ragdollColliders.emplace_back(collider);
    }
}

void PlayerMovementCtrl::EnableRagdoll() {
    for (std::size_t i = 0; i < ragdollRigidbodies.size(); ++i) {
        if (wm::Rigidbody* body = ragdollRigidbodies[i].get()) {
            body->setSimulated(true);
            body->setIsKinematic(false);
        }
        if (i < ragdollColliders.size()) {
            if (wm::Collider* collider = ragdollColliders[i].get()) collider->setIsTrigger(false);
        }
    }
    if (wm::CharacterController* controller = characterCtrl.get()) controller->setEnabled(false);
    // Stopping first leaves a single pending freeze when the ragdoll is enabled twice in one
    // frame.
    stopRoutine(kFreezeRoutine);
    startRoutine(kFreezeRoutine, FreezeAnimatorAtEndOfFrame());
}

wm::Routine PlayerMovementCtrl::FreezeAnimatorAtEndOfFrame() {
    co_await wm::endOfFrame();
    // Looked up after the wait, so the animator frozen is the one the hero has at the end of the
    // frame.
    AnimatorMgr* animator = heroAnimator();
    if (wm::Animator* a = animator ? animator->animator.get() : nullptr) {
        // Clears a hit still waiting to play, which could otherwise show once DisableRagdoll turns
        // the animator on again.
        a->resetTrigger("Hit");
        a->setEnabled(false);
    }
}

void PlayerMovementCtrl::DisableRagdoll() {
    // A revival in the frame of the death must not be undone by the pending freeze.
    stopRoutine(kFreezeRoutine);
    for (std::size_t i = 0; i < ragdollRigidbodies.size(); ++i) {
        if (wm::Rigidbody* body = ragdollRigidbodies[i].get()) body->setIsKinematic(true);
        if (i < ragdollColliders.size()) {
            if (wm::Collider* collider = ragdollColliders[i].get()) collider->setIsTrigger(true);
        }
        // Together with the two calls above this restores the state InitRagdoll sets up:
        // kinematic, collider a trigger, out of the simulation. The animator is enabled only after
        // the loop, when physics no longer drives the bones.
        if (wm::Rigidbody* body = ragdollRigidbodies[i].get()) body->setSimulated(false);
    }
    if (wm::CharacterController* controller = characterCtrl.get()) controller->setEnabled(true);
    AnimatorMgr* animator = heroAnimator();
    if (wm::Animator* a = animator ? animator->animator.get() : nullptr) a->setEnabled(true);
}

} // namespace wendmoor
