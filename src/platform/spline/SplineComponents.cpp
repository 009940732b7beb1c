/*
 * Tells the component registry how named prefab values reach the three spline components. Plain
 * members are bound directly by pointer, while values that need a call or sit inside another
 * struct go through a small setter.
 */
#include "platform/spline/SplineComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/spline/RoadMesh.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"

namespace wm {

void registerSplineComponents(ComponentRegistry& registry) {
    // Goes through setPoints so that the version advances and cached splines are rebuilt.
    registry.add<SplineComputer>("SplineComputer")
        .property<std::vector<Vec3>>(
            "points", [](SplineComputer& c, std::vector<Vec3> p) { c.setPoints(std::move(p)); });

    using F = SplineFollower;
    registry.add<F>("SplineFollower")
        .field("spline", &F::spline)
        .field("follow", &F::follow)
        .field("followSpeed", &F::followSpeed)
        .field("direction", &F::direction)
        .field("wrap", &F::wrap)
        .field("startPercent", &F::startPercent)
        .field("motionOffset", &F::motionOffset)
        .field("rotationOffset", &F::rotationOffset)
        .field("applyRotation", &F::applyRotation);

    // These values live in the nested `settings`, hence the setters. They only store; the mesh
    // changes at the next build.
    registry.add<RoadMesh>("RoadMesh")
        .field("spline", &RoadMesh::spline)
        .property<float>("width", [](RoadMesh& r, float v) { r.settings.width = v; })
        .property<int>("widthSegments", [](RoadMesh& r, int v) { r.settings.widthSegments = v; })
        .property<float>("step", [](RoadMesh& r, float v) { r.settings.step = v; })
        .property<float>("uvLength", [](RoadMesh& r, float v) { r.settings.uvLength = v; });
}

} // namespace wm
