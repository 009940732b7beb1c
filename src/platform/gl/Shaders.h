#pragma once
/// The renderer's GLSL ES 3.00 shaders (the same source runs on WebGL2).

#include <string>

namespace wm::gl::shaders {

/// Lit meshes, drawn instanced: colour × texture, element skin fill by height, lane markings,
/// directional light, ambient, fog. The bodies have no version line: meshShaderSource makes the
/// source of one kind of material.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// What a mesh draw uses; each combination is a program of its own, so a plain material does no
/// texture fetch and only the skin laid over a body discards (elsewhere early depth rejection works).
enum MeshFeature : unsigned {
    kMeshTextured = 1,
    kMeshFill = 2,
    kMeshFillOnly = 4,
    kMeshLanes = 8,
};
inline constexpr unsigned kMeshFeatureCombinations = 16;
std::string meshShaderSource(const char* body, unsigned features);
/// Camera-facing soft discs (particles), with fog.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
/// Blob shadows: dark discs lying on the ground.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// Flat screen rectangles in pixels.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

/// The scene's picture stretched over the whole target (a triangle that covers it, no
/// attributes); the smoothing one also softens stair-stepped edges.
extern const char* const kCompositeVertex;
extern const char* const kCompositeFragment;
extern const char* const kCompositeSmoothFragment;

} // namespace wm::gl::shaders
