/*
 * Binds the names used in prefabs to the physics component types and to the code that assigns each
 * field. Each type is added to the registry and its fields are chained onto the returned builder.
 * Fields common to colliders or to joints come from two templates, which take the builder, extend
 * it and hand it back for the type's own fields. The strings are the prefab format's keys, so
 * renaming one breaks prefabs that use it.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"

#include <cstdint>
#include <vector>

namespace wm {
namespace {

/// The fields every collider shares.
template <class T> ComponentTypeBuilder<T> colliderFields(ComponentTypeBuilder<T> builder) {
    // `template` is required because the builder's type depends on T; otherwise `<` would be read
    // as less-than.
    builder.template property<bool>("isTrigger", [](T& c, bool v) { c.setIsTrigger(v); })
        .template property<Vec3>("center", [](T& c, Vec3 v) { c.setCenter(v); });
    return builder;
}

/// The fields every joint shares.
template <class T> ComponentTypeBuilder<T> jointFields(ComponentTypeBuilder<T> builder) {
    // Naming an inherited member gives a pointer to a member of Joint; the casts turn it into one
    // of T, the type this builder is for.
    builder.field("connectedBody", static_cast<Ref<Rigidbody> T::*>(&Joint::connectedBody))
        .field("anchor", static_cast<Vec3 T::*>(&Joint::anchor))
        .field("axis", static_cast<Vec3 T::*>(&Joint::axis));
    return builder;
}

} // namespace

void registerPhysicsComponents(ComponentRegistry& registry) {
    colliderFields(registry.add<BoxCollider>("BoxCollider"))
        .property<Vec3>("size", [](BoxCollider& c, Vec3 v) { c.setSize(v); });
    colliderFields(registry.add<SphereCollider>("SphereCollider"))
        .property<float>("radius", [](SphereCollider& c, float v) { c.setRadius(v); });
    colliderFields(registry.add<CapsuleCollider>("CapsuleCollider"))
        .property<float>("radius", [](CapsuleCollider& c, float v) { c.setRadius(v); })
        .property<float>("height", [](CapsuleCollider& c, float v) { c.setHeight(v); })
        .property<int>("direction", [](CapsuleCollider& c, int v) { c.setDirection(v); });
    // Either field may come first, as each setter keeps the other half: 4 vertices and 6 indices
    // end as two triangles in both orders.
    colliderFields(registry.add<MeshCollider>("MeshCollider"))
        .property<std::vector<Vec3>>("vertices",
                                     [](MeshCollider& c, std::vector<Vec3> v) { c.setVertices(v); })
        .property<std::vector<std::uint32_t>>(
            "triangles", [](MeshCollider& c, std::vector<std::uint32_t> v) { c.setIndices(v); });
    // A velocity given to a kinematic body still outside a world ends at zero in either order:
    // setVelocity ignores it, or the switch to kinematic clears it.
    registry.add<Rigidbody>("Rigidbody")
        .property<float>("mass", [](Rigidbody& r, float v) { r.setMass(v); })
        .property<bool>("isKinematic", [](Rigidbody& r, bool v) { r.setIsKinematic(v); })
        .property<bool>("useGravity", [](Rigidbody& r, bool v) { r.setUseGravity(v); })
        .property<Vec3>("velocity", [](Rigidbody& r, Vec3 v) { r.setVelocity(v); })
        .property<Vec3>("angularVelocity", [](Rigidbody& r, Vec3 v) { r.setAngularVelocity(v); });
    jointFields(registry.add<ConeTwistJoint>("ConeTwistJoint"))
        .field("swingLimit", &ConeTwistJoint::swingLimit)
        .field("twistLimit", &ConeTwistJoint::twistLimit);
    jointFields(registry.add<HingeJoint>("HingeJoint"))
        .field("lowLimit", &HingeJoint::lowLimit)
        .field("highLimit", &HingeJoint::highLimit);
    // Has its own `center` setter and does not go through colliderFields, so `isTrigger` is not
    // registered for it.
    registry.add<CharacterController>("CharacterController")
        .property<Vec3>("center", [](CharacterController& c, Vec3 v) { c.setCenter(v); })
        .property<float>("radius", [](CharacterController& c, float v) { c.setRadius(v); })
        .property<float>("height", [](CharacterController& c, float v) { c.setHeight(v); })
        .property<float>("slopeLimit", [](CharacterController& c, float v) { c.setSlopeLimit(v); })
        .property<float>("skinWidth", [](CharacterController& c, float v) { c.setSkinWidth(v); });
}

} // namespace wm
