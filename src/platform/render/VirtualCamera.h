#pragma once
/// VirtualCamera: a camera rig that frames a followed and a looked-at object.

#include "platform/render/CameraPose.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace wm {

class Camera;
class SceneObject;
class Transform;

/// Every late update the live rig computes a pose and writes it to the camera it drives:
///  - position: the follow target's position plus `followOffset`, the offset turned by the
///    target's rotation (FollowSpace::Target, so the camera stays behind a target that turns
///    along a road) or taken as is (FollowSpace::World). Without a follow target the camera
///    keeps its position.
///  - rotation: facing the aim point, the look-at target's position plus `aimOffset` turned
///    by that target's rotation, with world up. Without a look-at target it takes the follow
///    target's rotation (or keeps its own when there is neither).
///  - field of view: `fieldOfView`.
/// With damping the camera closes on that pose gradually: `followDamping` and `aimDamping`
/// are time constants in seconds (0: at once). The first late update in which a rig is live
/// puts the camera on its pose at once, so a rig taking over never swoops in.
/// The enabled switch of the component is the rig's switch: a disabled rig, or one whose
/// object is off, leaves the camera alone. Of several enabled rigs driving one camera the
/// highest `priority` is live; on equal priority the one enabled last.
class VirtualCamera : public Component {
public:
    enum class FollowSpace { Target = 0, World = 1 };

    Ref<SceneObject> follow;
    Ref<SceneObject> lookAt;
    /// Metres from the follow target to the camera.
    Vec3 followOffset{0, 0, -10};
    /// Metres from the look-at target's origin to the point aimed at, in the target's frame.
    Vec3 aimOffset{0, 0, 0};
    FollowSpace followSpace = FollowSpace::Target;
    /// Vertical field of view in degrees given to the camera.
    float fieldOfView = 60;
    /// Seconds in which the position / the rotation close about 63 % of their gap (0: at once).
    float followDamping = 0;
    float aimDamping = 0;
    int priority = 10;
    /// The camera driven; empty: the first active camera in the loaded scenes.
    Ref<Camera> camera;

    void onEnable() override;
    void lateUpdate() override;

    /// The camera this rig writes to (nullptr when there is none).
    Camera* drivenCamera() const;
    /// Enabled, active and chosen over every other enabled rig driving the same camera.
    bool isLive() const;
    /// The pose of the last late update in which the rig was live.
    const CameraPose& pose() const { return pose_; }

    /// The pose the rig gives a camera now standing at `current` (targets may be nullptr).
    CameraPose solve(const CameraPose& current) const;
    static CameraPose solve(const CameraPose& current, const Transform* followTarget,
                            const Transform* lookAtTarget, const Vec3& followOffset, const Vec3& aimOffset,
                            FollowSpace space);
    /// Where the camera stands: the follow step of solve.
    static Vec3 followPosition(const Vec3& current, const Transform* followTarget, const Vec3& followOffset,
                               FollowSpace space);
    /// Which way a camera at `from` looks: the aim step of solve.
    static Quat aimRotation(const Vec3& from, const Quat& current, const Transform* followTarget,
                            const Transform* lookAtTarget, const Vec3& aimOffset);

private:
    CameraPose pose_;
    std::uint64_t enableOrder_ = 0;
    /// Live in the previous late update (damping applies from the second one on).
    bool wasLive_ = false;
    mutable std::vector<VirtualCamera*> rigs_;
};

} // namespace wm
