#pragma once
/// CameraMgr: frames the hero through the stages. This is the thin version the run and the duel
/// talk to; the presets, transitions, follow and shake come with the camera director.

namespace wm {
class SceneObject;
}

namespace wendmoor {

class CameraMgr {
public:
    static CameraMgr& Instance();

    void Init() {}
    void ShowStart() {}
    void ShowEnd() {}
    void SetShow() {}
    void SetRun() {}
    void GameStart() {}
    void GamePause() {}
    void GameResume() {}
    void BeginFight() {}
    void PlayerDead() {}
    void EnemyDead() {}
    void PlayerVictory() {}
    void UpgradeToShow() {}
    /// Every physics step while the stage is not Loading.
    void UpdateFrame(float /*t*/) {}
    /// The hero's sideways offset on every steering step.
    void RotateCamera(float /*offsetX*/) {}
    /// Only while _isCanShakeCamera: shakes the camera transform's position for `shakeDuration`
    /// seconds with strength `shakeScale`, vibrato 10, randomness 90, no snapping, fading out.
    void ShakeCamera(float /*shakeDuration*/ = 0.2f, float /*shakeScale*/ = 0.3f) {}
    /// The virtual camera's follow and look-at targets (set when a hero is created).
    void SetTargets(wm::SceneObject* follow, wm::SceneObject* lookAt) {
        followTarget = follow;
        lookAtTarget = lookAt;
    }

    /// The object followed sideways (the hero's camera target).
    wm::SceneObject* playerTF = nullptr;
    wm::SceneObject* followTarget = nullptr;
    wm::SceneObject* lookAtTarget = nullptr;
    bool _isCanShakeCamera = false;
};

} // namespace wendmoor
