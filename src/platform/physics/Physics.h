#pragma once
/// Physics: the queries the game asks of a scene's physics world.

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/LayerTable.h"

#include <optional>
#include <vector>

namespace wm {

class Collider;
class Engine;
class PhysicsWorld;
class Scene;

/// Ray and sphere queries by scene or by world. Only colliders on layers in `mask` count;
/// triggers count only with `hitTriggers`. A scene without a physics world has nothing to hit.
/// Queries see every change made before them, also in the same frame. The Engine forms ask
/// every loaded scene (the persistent set included) and are what game code uses.
class Physics {
public:
    /// The nearest hit in any loaded scene.
    static std::optional<RaycastHit> raycast(const Engine& engine, const Vec3& origin, const Vec3& direction,
                                             float maxDistance, LayerMask mask = kAllLayers,
                                             bool hitTriggers = false);
    /// Colliders of every loaded scene, scene by scene in load order (persistent last).
    static void overlapSphere(const Engine& engine, const Vec3& center, float radius,
                              std::vector<Collider*>& out, LayerMask mask = kAllLayers,
                              bool hitTriggers = false);
    static bool checkSphere(const Engine& engine, const Vec3& center, float radius,
                            LayerMask mask = kAllLayers, bool hitTriggers = false);

    static std::optional<RaycastHit> raycast(PhysicsWorld& world, const Vec3& origin, const Vec3& direction,
                                             float maxDistance, LayerMask mask = kAllLayers,
                                             bool hitTriggers = false);
    static std::optional<RaycastHit> raycast(const Scene& scene, const Vec3& origin, const Vec3& direction,
                                             float maxDistance, LayerMask mask = kAllLayers,
                                             bool hitTriggers = false);

    /// Colliders overlapping the sphere, in the order they joined the world.
    static std::vector<Collider*> overlapSphere(const Scene& scene, const Vec3& center, float radius,
                                                LayerMask mask = kAllLayers, bool hitTriggers = false);
    /// The same, appended to `out` (no allocation once `out` has room).
    static void overlapSphere(const Scene& scene, const Vec3& center, float radius,
                              std::vector<Collider*>& out, LayerMask mask = kAllLayers,
                              bool hitTriggers = false);

    static bool checkSphere(PhysicsWorld& world, const Vec3& center, float radius,
                            LayerMask mask = kAllLayers, bool hitTriggers = false);
    static bool checkSphere(const Scene& scene, const Vec3& center, float radius, LayerMask mask = kAllLayers,
                            bool hitTriggers = false);
};

} // namespace wm
