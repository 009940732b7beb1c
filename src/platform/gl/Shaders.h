#pragma once
/// The renderer's GLSL ES 3.00 shaders (the same source runs on WebGL2).

namespace wm::gl::shaders {

/// Lit meshes: colour × texture, element skin fill by height, directional light, ambient, fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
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
