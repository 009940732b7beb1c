#pragma once
/// ChunkCtrl: a breakable wall. Run into, the intact wall gives way to its pieces, which a
/// blast at the point of contact throws about and which vanish 5 s later; the run ends there
/// unless the runner flies, in which case it breaks through unharmed.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace wm {
class Collider;
}

namespace wendmoor {

class ChunkCtrl : public wm::Component {
public:
    /// Mass given to a piece that has no rigid body yet, kilograms.
    static constexpr float kPieceMass = 0.1f;
    /// Metres the blast centre is lowered so the pieces fly up.
    static constexpr float kUpwardsModifier = 3;
    static constexpr float kPieceLifeSeconds = 5;

    /// Blast radius (metres) and force at its centre.
    float radius = 5;
    float power = 10;
    /// The intact wall, destroyed on contact.
    wm::Ref<wm::SceneObject> originObject;
    /// The parent of the pieces, shown on contact.
    wm::Ref<wm::SceneObject> chunkRoot;
    /// The pieces' colliders: those on the active objects under chunkRoot at creation.
    std::vector<wm::Ref<wm::Collider>> colliderList;

    void awake() override;
    void onTriggerEnter(wm::Collider& other) override;
    /// Bursts the wall with a blast at world point `hit`.
    void Explode(const wm::Vec3& hit);
};

} // namespace wendmoor
