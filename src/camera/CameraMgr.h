#pragma once
/// CameraMgr: the camera director. Frames the hero with the scene's virtual camera rig in the
/// framing of each stage (home screen, upgrade screen, run, duel), moves between framings in
/// timed steps, keeps the camera on the hero's side during the run and leans the aim with the
/// steering, and switches the rig off after the hero's death.
///
/// One director lives for the whole app: the first one to wake survives every scene load, and
/// the copy that comes with a reloaded scene destroys its own object. The rig and the camera
/// transform may live under the director (and survive with it) or in the scene; in the latter
/// case Init finds them anew after each load.

#include "camera/CameraPreset.h"
#include "camera/CameraTarget.h"
#include "camera/CameraTransition.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wm {
class SceneObject;
class VirtualCamera;
} // namespace wm

namespace wendmoor {

class CameraMgr : public wm::Component {
public:
    /// The registered director of the running engine; otherwise the first active one in the
    /// loaded scenes; otherwise a new one on an object "(Singleton)CameraMgr", kept across loads.
    static CameraMgr& Instance();

    CameraMgr() = default;
    /// Takes over the settings and the state of `other`; the component itself (its object, its
    /// routines) stays. `CameraMgr::Instance() = CameraMgr()` gives the director a fresh state.
    CameraMgr& operator=(CameraMgr&& other) noexcept;

    // Authored in the scene.
    /// The transform that the sideways follow and the shake move. Empty (or gone after a load):
    /// the object of the camera the rig drives.
    wm::Ref<wm::SceneObject> cameraTF;
    /// The rig driven. Empty (or gone after a load): the first one in the loaded scenes.
    wm::Ref<wm::VirtualCamera> virtualCamera;
    /// The share of the hero's sideways offset that the aim does not follow (0…1).
    float rotateRange = 0.25f;

    // Set by the player controller when a hero is created.
    /// The object followed sideways (the hero's camera target).
    CameraTarget playerTF;
    /// The rig's follow and look-at targets, as last given to SetTargets.
    CameraTarget followTarget;
    CameraTarget lookAtTarget;

    bool _isFollow = true;
    /// The gate of every camera shake; closed by Init, opened only by ShakeCameraEffect.
    bool _isCanShakeCamera = false;

    void awake() override;
    void onDestroy() override;

    /// On every load of the main scene: finds the rig and the camera transform, turns following
    /// on and shaking off, ends a pending death sequence and switches the rig on.
    void Init();
    /// The framing a fresh hero starts in, set at once (see chooseStartPreset).
    void SetShow();
    /// The upgrade-screen framing, set at once.
    void SetUpgrade();
    /// Starts the 2 s move from the home screen to the run framing.
    void SetRun();
    /// Starts the 1 s move from the upgrade screen back to the home screen.
    void UpgradeToShow();
    /// Starts the 1 s move from the run framing to the duel.
    void BeginFight();
    /// The hero's sideways offset (metres) on every steering step: leans the aim against it.
    void RotateCamera(float offsetX);
    /// Every physics step while the stage is not Loading: starts a 0.2 s tween of the camera
    /// transform's world x to the followed object's. The step time is not used.
    void UpdateFrame(float t);
    /// Stops following; 1.5 s later switches the rig off until the next Init (a revive does
    /// not switch it back on). A second call restarts the sequence.
    void PlayerDead();
    /// Shakes the camera transform's position, only while the gate is open.
    void ShakeCamera(float shakeDuration = 0.2f, float shakeScale = 0.3f);
    /// Opens the gate and shakes.
    void ShakeCameraEffect(float shakeDuration = 0.2f, float shakeScale = 0.3f);
    /// The rig's follow and look-at targets (either may be nullptr).
    void SetTargets(wm::SceneObject* follow, wm::SceneObject* lookAt);

    // Hooks of the stage controller that need no camera work.
    void ShowStart() {}
    void ShowEnd() {}
    void GameStart() {}
    void GamePause() {}
    void GameResume() {}
    void EnemyDead() {}
    void PlayerVictory() {}

    /// The rig in use (nullptr when the scene has none).
    wm::VirtualCamera* rig() const;
    /// The values last written to the rig; kept while there is no rig.
    const wm::Vec3& followOffset() const { return _followOffset; }
    const wm::Vec3& aimOffset() const { return _aimOffset; }
    float fieldOfView() const { return _fieldOfView; }

private:
    void resolveRig();
    void resolveCameraTF();
    void apply(const CameraPreset& preset);
    void applyStep(const CameraStep& step);
    void setFollowOffset(const wm::Vec3& offset);
    void setAimOffset(const wm::Vec3& offset);
    void setFieldOfView(float degrees);
    void startTransition(CameraTransitionKind kind);
    wm::Routine transitionRoutine(CameraTransitionKind kind);
    wm::Routine deathRoutine();
    void shake(float seconds, float strength);

    wm::Vec3 _followOffset = camera_presets::kShow.follow;
    wm::Vec3 _aimOffset = camera_presets::kShow.aim;
    float _fieldOfView = *camera_presets::kShow.fieldOfView;
    /// Whether the missing rig / camera transform was already reported since the last Init.
    bool _reportedNoRig = false;
    bool _reportedNoCameraTF = false;
};

} // namespace wendmoor
