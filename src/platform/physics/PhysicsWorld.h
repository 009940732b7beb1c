#pragma once
/// PhysicsWorld: the collision and rigid-body world of one loaded scene.

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/Scene.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace wm {

class Collider;
namespace physics {
class BulletWorld;
}

/// Created on first use for its scene (the first collider or body enabled there) and destroyed
/// with it. Each fixed step it moves static and kinematic shapes to their transforms, advances
/// the simulation, writes dynamic bodies back to their transforms and buffers the trigger
/// overlaps that began; afterFixedStep delivers them, so callbacks never run inside the step.
/// The same scene stepped with the same inputs gives bit-identical results.
class PhysicsWorld final : public SceneExtension {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of `scene`, created when it has none.
    static PhysicsWorld& of(Scene& scene);
    /// The world of `scene`, or nullptr when nothing physical was ever enabled there.
    static PhysicsWorld* find(const Scene& scene);

    Scene& scene() const { return *scene_; }
    /// Metres per second squared; (0, −9.8, 0) unless changed.
    Vec3 gravity() const;
    void setGravity(const Vec3& gravity);

    void fixedStep(float dt) override;
    void afterFixedStep() override;

    /// Closest hit along a ray within `maxDistance` metres (direction need not be unit length).
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      LayerMask mask = kAllLayers, bool hitTriggers = false);
    /// Colliders overlapping a sphere, appended to `out` in the order they joined the world.
    void overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                       LayerMask mask = kAllLayers, bool hitTriggers = false);
    /// Whether any collider overlaps the sphere.
    bool checkSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers, bool hitTriggers = false);

    /// Colliders and bodies in the world now (tests and benchmarks).
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;

    /// The Bullet side, for the physics components themselves (its header is private).
    physics::BulletWorld& backend() { return *backend_; }

private:
    Scene* scene_;
    std::unique_ptr<physics::BulletWorld> backend_;
};

} // namespace wm
