/*
 * Keeps one camera director per engine and turns framing requests into writes on a virtual camera
 * rig. Presets, transition steps and the steering lean all end in three setters, which remember
 * each value and pass it on when there is a rig. The sideways follow and the shake go around the
 * rig and tween the camera transform instead. Both handles can go stale when a scene unloads, so
 * resolveRig and resolveCameraTF look them up again. Init belongs after each main-scene load,
 * because it turns the follow and the rig back on after a death.
 */
#include "camera/CameraMgr.h"

#include "core/GameDataMgr.h"
#include "data/PlayerData.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <cstdlib>
#include <vector>

namespace wendmoor {
namespace {

/// The director that registered first in the running engine; later copies remove themselves.
wm::Ref<CameraMgr> gDirector;

constexpr const char* kDeathRoutine = "PlayerDead";
constexpr float kFollowSeconds = 0.2f;
constexpr double kRigOffDelay = 1.5;
constexpr double kDeathTail = 0.2;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

// A component whose object is queued for destruction counts as gone, even while its handle still
// resolves.
bool usable(const wm::Component* c) {
    return c && !c->object().destroyQueued();
}

/// The director kept across loads in `engine`, other than `except`. Another engine (a scratch
/// engine of the content checks) may have registered last, so the kept objects are asked too.
CameraMgr* registeredIn(wm::Engine& engine, const CameraMgr* except) {
    CameraMgr* kept = gDirector.get();
    if (usable(kept) && kept != except && &kept->engine() == &engine) return kept;
    std::vector<CameraMgr*> all;
    engine.findAll(all, true);
    for (CameraMgr* d : all) {
        // Only a director in a persistent scene counts as kept; one merely sitting in a loaded
        // scene has not been through awake yet.
        if (d != except && usable(d) && d->object().scene() && d->object().scene()->persistent()) return d;
    }
    return nullptr;
}

} // namespace

// Copies member by member and leaves the base class alone. A field added to the class has to be
// added here too, or it keeps its old value when the director is reset. Routines already running
// go on and write over the fresh state.
CameraMgr& CameraMgr::operator=(CameraMgr&& other) noexcept {
    cameraTF = other.cameraTF;
    virtualCamera = other.virtualCamera;
    rotateRange = other.rotateRange;
    playerTF = other.playerTF;
    followTarget = other.followTarget;
    lookAtTarget = other.lookAtTarget;
    _isFollow = other._isFollow;
    _isCanShakeCamera = other._isCanShakeCamera;
    _followOffset = other._followOffset;
    _aimOffset = other._aimOffset;
    _fieldOfView = other._fieldOfView;
    _reportedNoRig = other._reportedNoRig;
    _reportedNoCameraTF = other._reportedNoCameraTF;
    return *this;
}

CameraMgr& CameraMgr::Instance() {
    wm::Engine* engine = wm::Engine::current();
    if (!engine) {
        wm::log::error("CameraMgr: no engine is running");
        // The return type is a reference, so there is no way to hand back "none".
        std::abort();
    }
    if (CameraMgr* kept = registeredIn(*engine, nullptr)) {
        gDirector = kept;
        return *kept;
    }
    // A director found this way is returned without being registered; its awake does that.
    if (CameraMgr* found = engine->findFirst<CameraMgr>()) return *found;
    CameraMgr& made = engine->createObject("(Singleton)CameraMgr").addComponent<CameraMgr>();
    // Registered at once: inside an open batch awake comes later, and a second call must not
    // make another director.
    gDirector = &made;
    return made;
}

void CameraMgr::awake() {
    // Passing this as the exception matters when Instance has set gDirector before awake runs:
    // without it a new director would find itself and destroy its own object.
    if (registeredIn(engine(), this)) {
        // The copy that came with a reloaded scene; the first director and its rig stay.
        engine().destroy(object());
        return;
    }
    gDirector = this;
    // Only a root object can survive a load alone; carrying its parents along would keep the
    // scene around them too.
    if (transform().parent()) transform().setParent(nullptr, true);
    engine().dontDestroyOnLoad(object());
}

void CameraMgr::onDestroy() {
    // A copy that removed itself in awake also gets here and must not clear the handle of the
    // director that stays.
    if (gDirector.get() == this) gDirector.reset();
}

wm::VirtualCamera* CameraMgr::rig() const {
    wm::VirtualCamera* r = virtualCamera.get();
    return usable(r) ? r : nullptr;
}

// Keeps the current rig while it is usable. Otherwise the first rig active in the hierarchy wins,
// and the first of the list is taken only when none is active: with an inactive rig A before an
// active rig B, B is picked. A newly found rig keeps its own offsets until a setter writes to it.
void CameraMgr::resolveRig() {
    if (rig()) return;
    std::vector<wm::VirtualCamera*> rigs;
    engine().findAll(rigs, true);
    wm::VirtualCamera* pick = nullptr;
    for (wm::VirtualCamera* r : rigs) {
        if (r->object().activeInHierarchy()) {
            pick = r;
            break;
        }
    }
    if (!pick && !rigs.empty()) pick = rigs.front();
    virtualCamera = pick;
    if (!pick && !_reportedNoRig) {
        _reportedNoRig = true;
        wm::log::warning(
            "CameraMgr: no virtual camera in the loaded scenes; the framing is kept until one is "
            "found");
    }
}

void CameraMgr::resolveCameraTF() {
    if (wm::SceneObject* current = cameraTF.get(); current && !current->destroyQueued()) return;
    wm::Camera* cam = nullptr;
    // The camera driven by the rig is preferred, so that the follow and the shake move the one
    // showing the framing; any other camera is a fallback.
    if (wm::VirtualCamera* r = rig()) cam = r->drivenCamera();
    if (!cam) cam = engine().findFirst<wm::Camera>();
    cameraTF = cam ? &cam->object() : nullptr;
    if (!cam && !_reportedNoCameraTF) {
        _reportedNoCameraTF = true;
        wm::log::warning("CameraMgr: no camera in the loaded scenes; the follow and the shake do nothing");
    }
}

void CameraMgr::Init() {
    // A death sequence of the previous level must not switch off the rig of this one.
    stopRoutine(kDeathRoutine);
    _reportedNoRig = false;
    _reportedNoCameraTF = false;
    // The rig comes first because resolveCameraTF asks it for its driven camera.
    resolveRig();
    resolveCameraTF();
    _isFollow = true;
    _isCanShakeCamera = false;
    if (wm::VirtualCamera* r = rig()) {
        // Hands over targets that were set before this rig was found. An empty target leaves the
        // rig's own one in place, whereas SetTargets writes nullptr through.
        if (followTarget) r->follow = followTarget.get();
        if (lookAtTarget) r->lookAt = lookAtTarget.get();
        r->setEnabled(true);
    }
}

void CameraMgr::SetTargets(wm::SceneObject* follow, wm::SceneObject* lookAt) {
    followTarget = follow;
    lookAtTarget = lookAt;
    resolveRig();
    if (wm::VirtualCamera* r = rig()) {
        r->follow = follow;
        r->lookAt = lookAt;
    }
}

void CameraMgr::setFollowOffset(const wm::Vec3& offset) {
    _followOffset = offset;
    if (wm::VirtualCamera* r = rig()) r->followOffset = offset;
}

void CameraMgr::setAimOffset(const wm::Vec3& offset) {
    _aimOffset = offset;
    if (wm::VirtualCamera* r = rig()) r->aimOffset = offset;
}

void CameraMgr::setFieldOfView(float degrees) {
    _fieldOfView = degrees;
    if (wm::VirtualCamera* r = rig()) r->fieldOfView = degrees;
}

void CameraMgr::apply(const CameraPreset& preset) {
    setFollowOffset(preset.follow);
    setAimOffset(preset.aim);
    if (preset.fieldOfView) setFieldOfView(*preset.fieldOfView);
}

// An absent value is skipped, not reset. In the second half of the run transition only the follow
// offset is written, so an aim set by RotateCamera meanwhile stays.
void CameraMgr::applyStep(const CameraStep& step) {
    setFollowOffset(step.follow);
    if (step.aim) setAimOffset(*step.aim);
    if (step.fieldOfView) setFieldOfView(*step.fieldOfView);
}

void CameraMgr::SetShow() {
    resolveRig();
    apply(startPresetValues(
        chooseStartPreset(PlayerData::Instance().curGameLv(), GameDataMgr::Instance().gameStage)));
}

void CameraMgr::SetUpgrade() {
    resolveRig();
    apply(camera_presets::kUpgrade);
}

void CameraMgr::SetRun() {
    startTransition(CameraTransitionKind::Run);
}

void CameraMgr::UpgradeToShow() {
    startTransition(CameraTransitionKind::UpgradeToShow);
}

void CameraMgr::BeginFight() {
    startTransition(CameraTransitionKind::Fight);
}

void CameraMgr::startTransition(CameraTransitionKind kind) {
    resolveRig();
    // Not named and not stopped by the next one: transitions started together overlap, each
    // writing on its own steps.
    startRoutine(transitionRoutine(kind));
}

// Counts from 1, so the first write already moves away from the start framing. Run waits 2/70 s
// after each of its 70 steps; the last framing is written after 69 waits, about 1.97 s in. The
// setters look up the rig at each step, so losing it midway only stops the writes to it.
wm::Routine CameraMgr::transitionRoutine(CameraTransitionKind kind) {
    const int steps = transitionStepCount(kind);
    const double wait = transitionStepSeconds(kind);
    for (int i = 1; i <= steps; ++i) {
        applyStep(transitionStep(kind, i));
        co_await wm::waitSeconds(wait);
    }
}

void CameraMgr::RotateCamera(float offsetX) {
    const wm::Vec3& run = camera_presets::kRun.aim;
    // Leans from the fixed run aim rather than the current one, so repeated calls do not add up.
    // With rotateRange 0.25 and offsetX 2, x becomes 0 - 0.75 * 2 = -1.5, while y and z return to
    // the run values.
    setAimOffset({run.x - (1 - rotateRange) * offsetX, run.y, run.z});
}

void CameraMgr::UpdateFrame(float /*t*/) {
    const wm::SceneObject* target = playerTF.get();
    if (!target || !_isFollow) return;
    resolveCameraTF();
    wm::SceneObject* cam = cameraTF.get();
    if (!cam) return;
    // Aims at the target's position at this moment, so the camera trails a moving hero and needs a
    // new tween on each call.
    engine().tweens().moveX(cam->transform(), target->transform().position().x, kFollowSeconds);
}

void CameraMgr::PlayerDead() {
    // Without this stop, an earlier sequence could switch the rig off before the new delay has
    // passed.
    stopRoutine(kDeathRoutine);
    startRoutine(kDeathRoutine, deathRoutine());
}

wm::Routine CameraMgr::deathRoutine() {
    // Cleared before the first wait, so UpdateFrame stops starting tweens while the rig stays on
    // for the delay.
    _isFollow = false;
    co_await wm::waitSeconds(kRigOffDelay);
    // Looked up after the wait, since the rig may have been destroyed in the meantime.
    if (wm::VirtualCamera* r = rig()) {
        r->setEnabled(false);
    } else {
        wm::log::warning("CameraMgr: no virtual camera to switch off after the hero's death");
    }
    co_await wm::waitSeconds(kDeathTail);
}

void CameraMgr::ShakeCamera(float shakeDuration, float shakeScale) {
    if (!_isCanShakeCamera) return;
    shake(shakeDuration, shakeScale);
}

void CameraMgr::ShakeCameraEffect(float shakeDuration, float shakeScale) {
    // The gate stays open afterwards, so plain ShakeCamera calls work too until the next Init.
    _isCanShakeCamera = true;
    shake(shakeDuration, shakeScale);
}

void CameraMgr::shake(float seconds, float strength) {
    resolveCameraTF();
    wm::SceneObject* cam = cameraTF.get();
    if (!cam) return;
    engine().tweens().shakePosition(cam->transform(), seconds, strength, kShakeVibrato, kShakeRandomness,
                                    false, true);
}

} // namespace wendmoor
