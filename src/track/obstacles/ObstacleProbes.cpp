/*
 * Stateless queries that obstacles share, answered from the physics scene, the current player and
 * the game data. A missing floor or runner comes back as an empty optional, which callers must
 * handle.
 */
#include "track/obstacles/ObstacleProbes.h"

#include "core/GameDataMgr.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"
#include "platform/spline/SplineFollower.h"
#include "player/PlayerCtrl.h"

namespace wendmoor {

std::optional<float> groundHeightBelow(const wm::Engine& engine, const wm::Vec3& origin, float maxDistance) {
    const int groundLayer = wm::LayerTable::global().nameToLayer("Ground");
    const auto mask = ~static_cast<wm::LayerMask>(groundLayer);
    const std::optional<wm::RaycastHit> hit =
        wm::Physics::raycast(engine, origin, {0, -1, 0}, maxDistance, mask);
    if (!hit || !hit->collider) return std::nullopt;
    // The road the movers run on is tagged "Road"; "Ground" is any other floor.
    const wm::SceneObject& floor = hit->collider->object();
    if (!floor.compareTag("Ground") && !floor.compareTag("Road")) return std::nullopt;
    return hit->point.y;
}

std::optional<wm::Vec3> runnerPosition() {
    const PlayerCtrl* player = PlayerCtrl::Instance;
    if (!player) return std::nullopt;
    const wm::SplineFollower* follower = player->playerSF.get();
    if (!follower) return std::nullopt;
    return follower->transform().position();
}

// The distance is measured in space, height included, and must be strictly smaller: a body 10 m
// above the runner comes within 60 m at about 59.2 m along the ground.
bool runnerWithin(const wm::Vec3& point, float distance) {
    const std::optional<wm::Vec3> runner = runnerPosition();
    return runner && glm::distance(*runner, point) < distance;
}

// Reads the mode from the game data and not from the player, so it gives an answer even while
// there is no player.
bool runnerFlies() {
    return GameDataMgr::Instance().playerMoveType == PlayerMoveType::Fly;
}

} // namespace wendmoor
