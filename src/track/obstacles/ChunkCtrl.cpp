/*
 * Bursts a wall into pieces when the player enters its trigger. awake() collects the colliders
 * below `chunkRoot`; Explode() then removes the whole wall, activates the pieces, pushes each away
 * from the hit point and schedules its removal. Unless the runner flies, the burst also ends the
 * run.
 */
#include "track/obstacles/ChunkCtrl.h"

#include "audio/AudioMgr.h"
#include "core/StageCalls.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "track/obstacles/ObstacleHit.h"
#include "track/obstacles/ObstacleProbes.h"

namespace wendmoor {

void ChunkCtrl::awake() {
    colliderList.clear();
    wm::SceneObject* pieces = chunkRoot.get();
    if (!pieces) {
        wm::log::warning("ChunkCtrl {}: no chunkRoot; the wall has no pieces", object().name());
        return;
    }
    for (wm::Collider* piece : pieces->getComponentsInChildren<wm::Collider>())
        colliderList.emplace_back(piece);
}

void ChunkCtrl::onTriggerEnter(wm::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    Explode(other.object().transform().position());
}

void ChunkCtrl::Explode(const wm::Vec3& hit) {
    if (wm::SceneObject* wall = originObject.get()) engine().destroy(*wall);
    if (wm::SceneObject* pieces = chunkRoot.get()) pieces->setActive(true);
    for (const wm::Ref<wm::Collider>& ref : colliderList) {
        wm::Collider* piece = ref.get();
        // A piece already gone (an earlier burst's pieces die after 5 s) is skipped.
        if (!piece) continue;
        wm::SceneObject& pieceObject = piece->object();
        wm::Rigidbody* body = pieceObject.getComponent<wm::Rigidbody>();
        // The mass is set only on a body added here; a piece that brings its own Rigidbody keeps
        // the mass it has.
        if (!body) {
            body = &pieceObject.addComponent<wm::Rigidbody>();
            body->setMass(kPieceMass);
        }
        body->addExplosionForce(power, hit, radius, kUpwardsModifier);
        AudioMgr::Instance().PlaySound(SoundName::Building_Fall_Down);
        // Held as a reference, not a raw pointer, because the piece may be gone before the delayed
        // call runs.
        const wm::Ref<wm::SceneObject> doomed(&pieceObject);
        invoke("DestroyPiece", kPieceLifeSeconds, [this, doomed] {
            if (wm::SceneObject* gone = doomed.get()) engine().destroy(*gone);
        });
    }
    // A flying runner still breaks the wall but skips both the death and the hit event.
    if (runnerFlies()) return;
    if (StageCalls* game = StageCalls::Instance) {
        game->PlayerDead();
    } else {
        wm::log::error("ChunkCtrl {}: the run should end but there is no GameMgr", object().name());
    }
    // Raised even when no StageCalls instance was there to end the run.
    ObstacleHit::raise("ChunkCtrl");
}

} // namespace wendmoor
