#pragma once
/// The player's movement rules as small step functions: the speed ramp, the slow-down of a
/// wrong gate, gravity, the drag measurement of steering, the sideways move with its lean and
/// the chain of attack animations. `PlayerMovementCtrl`, `PlayerInput` and `EnemyCtrl` call
/// them once per frame or per event and apply the result.

#include "platform/input/Input.h"
#include "platform/math/Math.h"

namespace wendmoor {

/// One frame of the speed ramp.
struct SpeedStep {
    float playerSpeed = 0;
    /// The speed changed this frame and is published to the run state (which ignores a
    /// negative value, so the last step of a slow-down may leave the published speed above 0).
    bool changed = false;
};

/// Speed ramp, once per frame and not scaled by time: up by `moveAcc` while `isSpeedUp` until
/// the speed reaches `maxPlayerSpeed` (the last step may pass it), down by `moveAcc` otherwise
/// until it reaches 0 (the last step may pass it).
SpeedStep speedRampStep(float playerSpeed, bool isSpeedUp, float maxPlayerSpeed, float moveAcc);

/// `SpeedDownOnce`, when the character touches a wrong element gate: five ramp steps off the
/// speed, only when the speed is above five steps.
float speedDownOnce(float playerSpeed, float moveAcc);

/// One step of falling.
struct FallStep {
    /// Vertical velocity after the step (units per second).
    float velocityY = 0;
    /// Vertical move of the character controller this step (units).
    float moveY = 0;
};

/// Gravity: a grounded character stops falling, then the velocity gains `velocityGain` and the
/// controller moves by velocity × `dt`. The player gains gravity × frame time every frame; the
/// enemy gains the full gravity every physics step.
FallStep fallStep(float velocityY, bool isGround, float velocityGain, float dt);

/// Speed the animation controller is told every frame: distance moved / frame time / 10.
/// A frame of no time reports 0.
float animationMoveSpeed(const wm::Vec3& currentPos, const wm::Vec3& lastPos, float dt);

/// The drag measurement of `PlayerInput`, kept between frames.
struct DragState {
    wm::Vec3 startPosi{0, 0, 0};
    wm::Vec3 endPosi{0, 0, 0};
    wm::Vec3 dir{0, 0, 0};
    bool isMove = false;
};

/// One frame of steering input.
struct DragStep {
    DragState state;
    /// Call the sideways move this frame with `v`.
    bool move = false;
    wm::Vec2 v{0, 0};
};

/// Steering input of one frame while running (`PlayerInput.Move`): with exactly one touch, a
/// Began phase forgets the start point and the last step; a Moved phase alternately records a start point and
/// measures the step from it, and on both frames moves by the last step / `moveNum`. Other
/// phases and other touch counts do nothing. A divisor of 0 or less steers nothing.
DragStep dragStep(DragState state, int touchCount, wm::TouchPhase phase, wm::Vec2 position, float moveNum);

/// One sideways move of the model inside its follower holder.
struct SideMove {
    /// False when the model is at the lane's edge and pushed further out.
    bool moved = false;
    /// Sideways speed after clamping to ±20.
    float vx = 0;
    /// Start a lean tween to yaw `leanYaw` (0.5 s there, 0.5 s back).
    bool lean = false;
    float leanYaw = 0;
    /// Motion handed to the character controller.
    wm::Vec3 motion{0, 0, 0};
};

/// Sideways move (`PlayerMovementCtrl.Move`) for sideways speed `vx`, the model's local x
/// inside the holder, its right direction and the frame time: stopped past ±1.5 when pushed
/// outward, clamped to ±20, leaning by `vx` × `moveturn` degrees above |3|, moving by
/// right × vx × time / 1.8.
SideMove sideMove(float vx, float localX, const wm::Vec3& right, float time, float moveturn);

/// The chain of attack animations of one fighter (player or enemy).
struct AttackChain {
    /// Number 1 … 4 of the next attack animation.
    int attackCount = 1;
    /// The previous attack has ended (or the fighter was hit): a new one may start.
    bool isAttackFinish = true;
};

/// Result of asking for an attack.
struct AttackStart {
    AttackChain chain;
    /// Attack animation to play, 1 … 4, or 0 when the request is dropped (an attack is running).
    int attack = 0;
};

/// A tap in the duel (`PlayerMovementCtrl.Attack`) or a due enemy attack (`EnemyCtrl.EnemyAttack`):
/// plays the next number of the cycle 1, 2, 3, 4, 1, … unless an attack is still running.
AttackStart startAttack(AttackChain chain);

} // namespace wendmoor
