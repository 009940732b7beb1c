/*
 * Binds the player's component classes and selected members to text names, so that objects can be
 * built and filled from stored data. Each field call pairs a name with a member pointer; the two
 * are independent, so renaming a member in C++ does not rename its key. Only members listed here
 * are reachable by name, and a new public field needs its own entry.
 */
#include "player/PlayerComponents.h"

#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Joystick.h"
#include "player/AnimatorMgr.h"
#include "player/AttackParticleMgr.h"
#include "player/CharSlotCtrl.h"
#include "player/GroundCheck.h"
#include "player/JoyMove.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovementCtrl.h"

namespace wendmoor {

void registerPlayerComponents(wm::ComponentRegistry& registry) {
    // playerSF and joyMove are never assigned inside PlayerCtrl, so they have to be filled from
    // outside. The model, skin, slot and animator references are overwritten once a hero is
    // created and dressed. The callback playerDeadCall is left out and is set from code.
    registry.add<PlayerCtrl>("PlayerCtrl")
        .field("joyMove", &PlayerCtrl::joyMove)
        .field("playerSF", &PlayerCtrl::playerSF)
        .field("charGO", &PlayerCtrl::charGO)
        .field("curElementSkinSMR", &PlayerCtrl::curElementSkinSMR)
        .field("curElementSkinSMRPro", &PlayerCtrl::curElementSkinSMRPro)
        .field("charSlotCtrlList", &PlayerCtrl::charSlotCtrlList)
        .field("curAnimatorMgr", &PlayerCtrl::curAnimatorMgr);
    // The names keep the exact spelling of the members, including the mixed styles of last_pos and
    // groundCheckTF.
    registry.add<PlayerMovementCtrl>("PlayerMovementCtrl")
        .field("characterCtrl", &PlayerMovementCtrl::characterCtrl)
        .field("isRoadCreateFinish", &PlayerMovementCtrl::isRoadCreateFinish)
        .field("playerSpeed", &PlayerMovementCtrl::playerSpeed)
        .field("maxPlayerSpeed", &PlayerMovementCtrl::maxPlayerSpeed)
        .field("isSpeedUp", &PlayerMovementCtrl::isSpeedUp)
        .field("velocity", &PlayerMovementCtrl::velocity)
        .field("groundCheckTF", &PlayerMovementCtrl::groundCheckTF)
        .field("groundCheckRadius", &PlayerMovementCtrl::groundCheckRadius)
        .field("layerMask", &PlayerMovementCtrl::layerMask)
        .field("isGround", &PlayerMovementCtrl::isGround)
        .field("last_pos", &PlayerMovementCtrl::last_pos)
        .field("current_pos", &PlayerMovementCtrl::current_pos)
        .field("isAttackFinish", &PlayerMovementCtrl::isAttackFinish)
        .field("ragdollRigidbodies", &PlayerMovementCtrl::ragdollRigidbodies)
        .field("ragdollColliders", &PlayerMovementCtrl::ragdollColliders);
    // This canMove is separate from the one JoyMove registers under the same name; PlayerCtrl
    // closes both together.
    registry.add<PlayerInput>("PlayerInput")
        .field("startPosi", &PlayerInput::startPosi)
        .field("endPosi", &PlayerInput::endPosi)
        .field("dir", &PlayerInput::dir)
        .field("isMove", &PlayerInput::isMove)
        .field("IsStop", &PlayerInput::IsStop)
        .field("canMove", &PlayerInput::canMove);
    // The event tokens and the bound joystick stay unregistered, because they describe a live
    // subscription.
    registry.add<JoyMove>("JoyMove")
        .field("joystick", &JoyMove::joystick)
        .field("canMove", &JoyMove::canMove);
    // Registered by class name alone, with no fields to fill.
    registry.add<GroundCheck>("GroundCheck");
    registry.add<AnimatorMgr>("AnimatorMgr").field("animator", &AnimatorMgr::animator);
    registry.add<AttackParticleMgr>("AttackParticleMgr")
        .field("attackParticleGO", &AttackParticleMgr::attackParticleGO);
    registry.add<CharSlotCtrl>("CharSlotCtrl")
        .field("charSlotType", &CharSlotCtrl::charSlotType)
        .field("slotGO", &CharSlotCtrl::slotGO);
}

} // namespace wendmoor
