#pragma once
/// Primitives: simple meshes built in code (ground planes, boxes, spheres), for previews,
/// tests, benchmarks and stand-ins.

#include "platform/gl/MeshData.h"

namespace wm::gl {

/// A box centred on the origin with the given full size, flat-shaded faces.
MeshData makeBox(Vec3 size = {1, 1, 1});
/// A horizontal rectangle at y = 0 facing up, centred on the origin; uvs repeat `uvRepeat` times.
MeshData makePlane(Vec2 size = {10, 10}, Vec2 uvRepeat = {1, 1});
/// A UV sphere centred on the origin.
MeshData makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);

} // namespace wm::gl
