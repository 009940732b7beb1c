/*
 * Answers ray and sphere queries by passing them to a scene's PhysicsWorld, which does the work.
 * The Engine forms walk the loaded scenes, call the Scene form for each and merge the answers: the
 * nearest hit, one joined list or a single yes. The Scene forms look the world up with find, so a
 * query never creates one, and a scene without a world yields no hit, no colliders or false.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace wm {

std::optional<RaycastHit> Physics::raycast(const Engine& engine, const Vec3& origin, const Vec3& direction,
                                           float maxDistance, LayerMask mask, bool hitTriggers) {
    std::optional<RaycastHit> nearest;
    engine.forEachLoadedScene([&](const Scene& scene) {
        auto hit = raycast(scene, origin, direction, maxDistance, mask, hitTriggers);
        // Strictly less, so on equal distances the scene visited first wins: with hits at 2.5 and
        // 2.5 the first stays.
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    });
    return nearest;
}

// Appends scene after scene without clearing `out`; a caller reusing the vector for a fresh result
// must empty it first.
void Physics::overlapSphere(const Engine& engine, const Vec3& center, float radius,
                            std::vector<Collider*>& out, LayerMask mask, bool hitTriggers) {
    engine.forEachLoadedScene(
        [&](const Scene& scene) { overlapSphere(scene, center, radius, out, mask, hitTriggers); });
}

bool Physics::checkSphere(const Engine& engine, const Vec3& center, float radius, LayerMask mask,
                          bool hitTriggers) {
    bool any = false;
    // The `||` skips further queries once one scene says yes, though the lambda has no way to stop
    // the walk itself.
    engine.forEachLoadedScene(
        [&](const Scene& scene) { any = any || checkSphere(scene, center, radius, mask, hitTriggers); });
    return any;
}

std::optional<RaycastHit> Physics::raycast(PhysicsWorld& world, const Vec3& origin, const Vec3& direction,
                                           float maxDistance, LayerMask mask, bool hitTriggers) {
    return world.raycast(origin, direction, maxDistance, mask, hitTriggers);
}

std::optional<RaycastHit> Physics::raycast(const Scene& scene, const Vec3& origin, const Vec3& direction,
                                           float maxDistance, LayerMask mask, bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::find(scene);
    if (!world) return std::nullopt;
    return world->raycast(origin, direction, maxDistance, mask, hitTriggers);
}

std::vector<Collider*> Physics::overlapSphere(const Scene& scene, const Vec3& center, float radius,
                                              LayerMask mask, bool hitTriggers) {
    std::vector<Collider*> out;
    overlapSphere(scene, center, radius, out, mask, hitTriggers);
    return out;
}

void Physics::overlapSphere(const Scene& scene, const Vec3& center, float radius, std::vector<Collider*>& out,
                            LayerMask mask, bool hitTriggers) {
    if (PhysicsWorld* world = PhysicsWorld::find(scene))
        world->overlapSphere(center, radius, out, mask, hitTriggers);
}

bool Physics::checkSphere(PhysicsWorld& world, const Vec3& center, float radius, LayerMask mask,
                          bool hitTriggers) {
    return world.checkSphere(center, radius, mask, hitTriggers);
}

bool Physics::checkSphere(const Scene& scene, const Vec3& center, float radius, LayerMask mask,
                          bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::find(scene);
    return world && world->checkSphere(center, radius, mask, hitTriggers);
}

} // namespace wm
