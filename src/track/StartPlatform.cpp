/*
 * Animates the start barrier with tweens: the doors turn about local y and the lasers slide along
 * local x. start() closes the doors, sets the glows to idle and picks the laser state from the
 * game stage. OpenDoor later swings the doors apart, hides the lasers and lets PlayerInput accept
 * movement once door 1 has finished turning. Missing parts are logged and skipped, so the other
 * parts still work.
 */
#include "track/StartPlatform.h"

#include "core/GameDataMgr.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenService.h"
#include "player/PlayerInput.h"

namespace wendmoor {

namespace {

constexpr float kDoorSeconds = 2.0f;
constexpr float kDoorOpenYaw = 40.0f;
constexpr float kLaserShowSeconds = 1.0f;
constexpr float kLaserHideSeconds = 2.0f;
/// Local x of each laser when slid out of the way.
constexpr float kLaserHiddenX[2] = {4.0f, -4.0f};

// Returns null after logging, so callers need only skip the part; the index tells which of the
// pair is absent.
wm::SceneObject* part(const wm::Ref<wm::SceneObject>& ref, const char* what, std::size_t index) {
    wm::SceneObject* o = ref.get();
    if (!o) wm::log::error("StartPlatform: {} {} is missing", what, index);
    return o;
}

void playPart(const wm::Ref<wm::ParticleSystem>& ps, const char* what) {
    if (wm::ParticleSystem* p = ps.get())
        p->play();
    else
        wm::log::error("StartPlatform: {} is missing", what);
}

} // namespace

void StartPlatform::start() {
    ClaseDoor();
    StopLaserPart();
    // The first presentation after app start shows the lasers; a finished level's reload hides them.
    if (GameDataMgr::Instance().gameStage != GameStage::Loading)
        HideLaser();
    else
        ShowLaser();
}

void StartPlatform::ClaseDoor() {
    for (std::size_t i = 0; i < doors.size(); ++i) {
        if (wm::SceneObject* door = part(doors[i], "door", i))
            engine().tweens().localRotateTo(door->transform(), {0, 0, 0}, kDoorSeconds, wm::RotateMode::Fast);
    }
}

// Door 0 turns to -40 degrees and door 1 to +40, both over 2 seconds. Only door 1 carries the
// completion callback, so canMove is set once, at the end of its turn.
void StartPlatform::OpenDoor() {
    if (wm::SceneObject* door = part(doors[0], "door", 0))
        engine().tweens().localRotateTo(door->transform(), {0, -kDoorOpenYaw, 0}, kDoorSeconds,
                                        wm::RotateMode::Fast);
    if (wm::SceneObject* door = part(doors[1], "door", 1)) {
        engine()
            .tweens()
            .localRotateTo(door->transform(), {0, kDoorOpenYaw, 0}, kDoorSeconds, wm::RotateMode::Fast)
            .onComplete([] { PlayerInput::Instance().canMove = true; });
    } else {
        // Without the door nothing would ever release the start tap.
        PlayerInput::Instance().canMove = true;
    }
    HideLaser();
    StopLaserPart();
}

void StartPlatform::ShowLaser() {
    for (std::size_t i = 0; i < lasers.size(); ++i) {
        wm::SceneObject* laser = part(lasers[i], "laser", i);
        if (!laser) continue;
        // A slide still running (and its switch-off at the end) gives way to this one.
        engine().tweens().kill(laser->transform());
        // An earlier HideLaser may have switched the object off, so it must be on again for the
        // slide to be seen.
        laser->setActive(true);
        engine().tweens().localMoveX(laser->transform(), 0.0f, kLaserShowSeconds);
    }
}

void StartPlatform::HideLaser() {
    for (std::size_t i = 0; i < lasers.size(); ++i) {
        wm::SceneObject* laser = part(lasers[i], "laser", i);
        if (!laser) continue;
        // Ends a running show or hide slide first, so two tweens do not pull the same laser
        // towards different x values.
        engine().tweens().kill(laser->transform());
        // The callback fires up to 2 seconds later, when the laser may be gone, so it holds a Ref
        // and checks it again instead of keeping the raw pointer.
        wm::Ref<wm::SceneObject> ref(laser);
        engine()
            .tweens()
            .localMoveX(laser->transform(), kLaserHiddenX[i], kLaserHideSeconds)
            .onComplete([ref] {
                if (wm::SceneObject* o = ref.get()) o->setActive(false);
            });
    }
}

void StartPlatform::PlayerLaserPart() {
    playPart(laserParts[0], "laser glow 0");
    playPart(laserParts[1], "laser glow 1");
}

// Despite the name, this leaves each glow in its idle look: the main system stops and the idle one
// plays. PlayerLaserPart starts the main systems again.
void StartPlatform::StopLaserPart() {
    for (std::size_t i = 0; i < laserParts.size(); ++i) {
        wm::ParticleSystem* glow = laserParts[i].get();
        if (!glow) {
            wm::log::error("StartPlatform: laser glow {} is missing", i);
            continue;
        }
        glow->stop();
        // The idle glow is the system on the glow's second child.
        wm::Transform* idle = glow->transform().child(1);
        // A glow without that child, or whose child has no particle system, ends up null here and
        // is logged, and the loop moves on to the next glow.
        wm::ParticleSystem* idlePS = idle ? idle->object().getComponent<wm::ParticleSystem>() : nullptr;
        if (idlePS)
            idlePS->play();
        else
            wm::log::error("StartPlatform: laser glow {} has no idle glow at its second child", i);
    }
}

void StartPlatform::PlayUpHeadlthPart() {
    playPart(upHeadlthPart, "health upgrade effect");
}

void StartPlatform::PlayUpDamagePart() {
    playPart(upDamagePart, "damage upgrade effect");
}

} // namespace wendmoor
