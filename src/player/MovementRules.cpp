/*
 * Computes single steps of running, falling, steering and attacking from the values passed in and
 * returns the new ones. Nothing is kept between calls, so the caller has to store the returned
 * speed, drag state or attack chain and pass it in again. Where a step can be refused, the result
 * carries a flag or a 0 that tells the caller to do nothing.
 */
#include "player/MovementRules.h"

#include <algorithm>
#include <cmath>

namespace wendmoor {
namespace {

constexpr float kLaneEdge = 1.5f;
constexpr float kPushThreshold = 0.01f;
constexpr float kMaxSideSpeed = 20.0f;
constexpr float kLeanThreshold = 3.0f;
constexpr float kSideSpeedDivisor = 1.8f;
constexpr int kSpeedDownSteps = 5;
constexpr int kAttackCycle = 4;

} // namespace

SpeedStep speedRampStep(float playerSpeed, bool isSpeedUp, float maxPlayerSpeed, float moveAcc) {
    if (isSpeedUp) {
        // The limit is tested before the step is added: with a limit of 10 and a step of 0.3, a
        // speed of 9.9 becomes 10.2, and the next call returns 10.2 with changed false.
        if (playerSpeed >= maxPlayerSpeed) return {playerSpeed, false};
        return {playerSpeed + moveAcc, true};
    }
    if (playerSpeed <= 0.0f) return {playerSpeed, false};
    return {playerSpeed - moveAcc, true};
}

float speedDownOnce(float playerSpeed, float moveAcc) {
    const float fiveSteps = static_cast<float>(kSpeedDownSteps) * moveAcc;
    // The comparison is strict, so a positive step never brings the speed to 0 here: with moveAcc
    // 0.5, 3 becomes 0.5 but 2.5 stays 2.5.
    return playerSpeed > fiveSteps ? playerSpeed - fiveSteps : playerSpeed;
}

FallStep fallStep(float velocityY, bool isGround, float velocityGain, float dt) {
    // Only a downward velocity is cleared, so a jump set while still grounded survives.
    if (isGround && velocityY < 0.0f) velocityY = 0.0f;
    velocityY += velocityGain;
    return {velocityY, velocityY * dt};
}

float animationMoveSpeed(const wm::Vec3& currentPos, const wm::Vec3& lastPos, float dt) {
    // The negated test also catches a NaN frame time.
    if (!(dt > 0.0f)) return 0.0f;
    return glm::length(currentPos - lastPos) / dt / 10.0f;
}

DragStep dragStep(DragState state, int touchCount, wm::TouchPhase phase, wm::Vec2 position, float moveNum) {
    DragStep out{state};
    if (touchCount != 1) return out;
    if (phase == wm::TouchPhase::Began) {
        // A new drag starts from a standing step: the last step of the previous drag would
        // otherwise be applied first and jerk the runner the old way.
        out.state.isMove = false;
        out.state.dir = {0, 0, 0};
        return out;
    }
    if (phase != wm::TouchPhase::Moved) return out;
    const wm::Vec3 point{position.x, position.y, 0.0f};
    // Moved frames at x 100, 130, 150, 190 with moveNum 10 give v.x 0, 3, 3, 4: a measured step is
    // applied again on the frame that records the next start point.
    if (out.state.isMove) {
        out.state.endPosi = point;
        out.state.dir = out.state.endPosi - out.state.startPosi;
        out.state.isMove = false;
    } else {
        out.state.startPosi = point;
        out.state.isMove = true;
    }
    if (moveNum > 0.0f) {
        out.move = true;
        out.v = wm::Vec2(out.state.dir.x, out.state.dir.y) / moveNum;
    }
    return out;
}

SideMove sideMove(float vx, float localX, const wm::Vec3& right, float time, float moveturn) {
    SideMove out;
    out.vx = vx;
    // Only the outward push is refused: at localX 1.6 a vx of 5 stops, while -5 still brings the
    // model back.
    if (vx > kPushThreshold && localX > kLaneEdge) return out;
    if (vx < -kPushThreshold && localX < -kLaneEdge) return out;
    out.moved = true;
    out.vx = std::clamp(vx, -kMaxSideSpeed, kMaxSideSpeed);
    if (std::fabs(out.vx) > kLeanThreshold) {
        out.lean = true;
        out.leanYaw = out.vx * moveturn;
    }
    // A vx of 30 is clamped to 20, so a frame of 0.018 s moves 0.2 units along right.
    out.motion = right * out.vx * time / kSideSpeedDivisor;
    return out;
}

AttackStart startAttack(AttackChain chain) {
    if (!chain.isAttackFinish) return {chain, 0};
    const int attack = chain.attackCount;
    // After attack 4 the count goes to 0 and the increment below makes it 1, so 0 is never handed
    // out as an attack number.
    if (chain.attackCount == kAttackCycle) chain.attackCount = 0;
    chain.isAttackFinish = false;
    chain.attackCount += 1;
    return {chain, attack};
}

} // namespace wendmoor
