#pragma once
/// PlayerMovementCtrl: the per-frame movement of the hero model — speed ramp, gravity and
/// ground test, sideways move with a lean, locomotion mode, attack chain, ragdoll.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace wm {
class CharacterController;
class Collider;
class Rigidbody;
} // namespace wm

namespace wendmoor {

class PlayerMovementCtrl : public wm::Component {
public:
    static PlayerMovementCtrl* Instance;

    void awake() override;
    void onDestroy() override;
    /// The movement step of one frame (skipped without a model or before the road is ready).
    void update() override;

    /// After each hero model is created.
    void Init();
    /// Steering: moves the model sideways inside its holder by `v.x` (clamped to ±20) over
    /// `time` seconds, leaning above |3|; stops at the lane's edges.
    void Move(wm::Vec2 v, float time);
    void SpeedUp() { isSpeedUp = true; }
    void SpeedDown() { isSpeedUp = false; }
    void MoveBreak() { playerSpeed = 0; }
    /// A wrong element modifier takes five ramp steps off the speed once.
    void SpeedDownOnce();
    void Run();
    void HardRun();
    void Fly();
    void Jump(float power) { velocity.y = power; }
    /// A tap in the duel: the next attack of the cycle 1…4, unless one is still running.
    void Attack();
    void Victory();
    void PlayerDead() { EnableRagdoll(); }
    void PlayerReborn() { DisableRagdoll(); }
    void EnableRagdoll();
    void DisableRagdoll();

    wm::Ref<wm::CharacterController> characterCtrl;
    bool isRoadCreateFinish = false;
    float playerSpeed = 0;
    float maxPlayerSpeed = 8;
    const float gravity = -9.8f;
    bool isSpeedUp = false;
    wm::Vec3 velocity{0, 0, 0};
    wm::Ref<wm::SceneObject> groundCheckTF;
    float groundCheckRadius = 0.3f;
    /// Layers the ground test sees (a bit per layer).
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool isGround = false;
    wm::Vec3 last_pos{0, 0, 0};
    wm::Vec3 current_pos{0, 0, 0};
    bool isAttackFinish = true;
    std::vector<wm::Ref<wm::Rigidbody>> ragdollRigidbodies;
    std::vector<wm::Ref<wm::Collider>> ragdollColliders;

    /// Number 1 … 4 of the next attack animation.
    int attackCount() const { return _attackCount; }

private:
    /// Collects the ragdoll parts below this object afresh (a replaced model leaves none behind).
    void InitRagdoll();
    wm::Routine FreezeAnimatorAtEndOfFrame();

    int _attackCount = 1;
};

} // namespace wendmoor
