/*
 * Builds a road mesh along a spline and hands the same result to the object's renderer, its
 * collider and listeners. awake runs rebuild once; later changes to the spline or settings show
 * after another rebuild.
 */
#include "platform/spline/RoadMesh.h"

#include "platform/log/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/spline/SplineComputer.h"

namespace wm {
namespace {
const std::vector<Vec3> kNoVertices;
const std::vector<std::uint32_t> kNoIndices;
} // namespace

void RoadMesh::awake() {
    rebuild();
}

void RoadMesh::rebuild() {
    const SplineComputer* path = spline.get();
    // The assigned spline wins; otherwise one on the same object serves.
    if (!path) path = object().getComponent<SplineComputer>();
    if (!path) {
        log::error("{}: a road mesh needs a spline", object().name());
        // With no mesh, vertices() and indices() return the shared empty vectors.
        mesh_ = nullptr;
        return;
    }
    auto built =
        std::make_shared<Mesh>(buildRoadMesh(path->spline(), settings, transform().worldToLocalMatrix()));
    mesh_ = built;
    if (auto* renderer = object().getComponent<MeshRenderer>()) renderer->setMesh(mesh_);
    // The road's collider is the same strip, so the runner stands on what is drawn.
    if (auto* collider = object().getComponent<MeshCollider>())
        collider->setTriangles(mesh_->vertices, mesh_->indices);
    // Raised last, so listeners find the renderer and collider already updated.
    meshBuilt.raise(*mesh_);
}

const std::vector<Vec3>& RoadMesh::vertices() const {
    return mesh_ ? mesh_->vertices : kNoVertices;
}

const std::vector<std::uint32_t>& RoadMesh::indices() const {
    return mesh_ ? mesh_->indices : kNoIndices;
}

} // namespace wm
