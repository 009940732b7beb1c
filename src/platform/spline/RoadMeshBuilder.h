#pragma once
/// RoadMeshBuilder: the strip of triangles that makes a road along a spline.

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/spline/Spline.h"

namespace wm {

/// How a road strip is cut.
struct RoadMeshSettings {
    /// Metres across, centred on the curve.
    float width = 4;
    /// Columns across the road; a column edge per lane boundary keeps lane markings sharp.
    int widthSegments = 1;
    /// Longest distance in metres between two cross-sections along the road.
    float step = 0.5f;
    /// Metres of road per unit of v (the texture repeats every uvLength metres).
    float uvLength = 1;

    /// Most columns across and cross-sections along a road: content asking for more is cut to
    /// these (logged; the content checks report it), so a typing mistake cannot allocate without
    /// bound.
    static constexpr int kMaxWidthSegments = 64;
    static constexpr int kMaxSections = 20000;
};

/// Builds the road along `spline`: one cross-section every `step` metres (and one at the very
/// end), each a straight line across the curve's right direction, with the curve's up as the
/// normal. u runs 0 at the left edge to 1 at the right edge, so a lane k of n lies between
/// u = k/n and (k+1)/n; v is the distance along the road / uvLength. Triangles face up.
/// `toMeshSpace` carries the spline's points into the mesh's space (the road object's local
/// space when the spline is in the world). A spline shorter than a millimetre gives an empty mesh.
Mesh buildRoadMesh(const Spline& spline, const RoadMeshSettings& settings,
                   const Mat4& toMeshSpace = Mat4(1.0f));

} // namespace wm
