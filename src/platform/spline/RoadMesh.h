#pragma once
/// RoadMesh: the component that gives a road object the mesh of its spline.

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/spline/RoadMeshBuilder.h"

#include <memory>

namespace wm {

class SplineComputer;

/// Builds the road strip of `spline` (or of the SplineComputer on its own object) in this
/// object's space when it wakes, and hands it to the MeshRenderer on this object, if any.
/// `meshBuilt` tells the collider side that new triangles exist (vertices() and indices()
/// are what a triangle-mesh collider takes).
class RoadMesh : public Component {
public:
    Ref<SplineComputer> spline;
    RoadMeshSettings settings;

    /// Raised after every build with the new mesh.
    Event<const Mesh&> meshBuilt;

    void awake() override;

    /// Builds the mesh again from the current spline and settings.
    void rebuild();

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    /// Positions in this object's space (empty before the first build).
    const std::vector<Vec3>& vertices() const;
    /// Three per triangle.
    const std::vector<std::uint32_t>& indices() const;

private:
    std::shared_ptr<const Mesh> mesh_;
};

} // namespace wm
