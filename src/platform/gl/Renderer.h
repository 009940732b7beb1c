#pragma once
/// Renderer: draws a DrawList with OpenGL ES 3.0 into the bound framebuffer. Mesh and texture
/// data are uploaded the first time their id is seen and cached until released.
/// Every call, construction and destruction included, needs the same GL context current.

#include "platform/gl/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace wm::gl {

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    /// Uploads made this frame (0 once everything is cached).
    int meshUploads = 0;
    int textureUploads = 0;
    /// Draws left out because their mesh or texture was missing or malformed.
    int skippedDraws = 0;
    /// The size the 3D scene was drawn at (the target's unless scaled).
    int sceneWidth = 0, sceneHeight = 0;
};

/// How the 3D scene is drawn. The interface canvases and the overlay are always drawn at the
/// target's full size.
struct SceneQuality {
    /// Scene pixels per target pixel along each side, in (0, 1]: below 1 the scene is drawn into
    /// a smaller picture that is then stretched (filtered) over the whole target.
    float renderScale = 1;
    /// Softens the stair-steps along the scene's edges when it is put on the target: a cheap
    /// pass for targets without multisampling.
    bool smoothEdges = false;
    /// Below full size, each scene pixel is stretched over its block of target pixels as it is
    /// (nearest) instead of blended with its neighbours (linear): the cheaper lookup in software.
    bool sharpStretch = false;
    /// Whether the scene is drawn into a picture of its own and then put on the target: the
    /// target itself then needs no depth or stencil buffer.
    bool drawsSceneApart() const { return renderScale < 1 || smoothEdges; }
};

/// The scale actually used for `requested`: clamped into [kMinRenderScale, 1]; a value that is
/// not a number draws at full size.
inline constexpr float kMinRenderScale = 0.25f;
float clampRenderScale(float requested);
/// The scene's size for a `width` × `height` target at `scale` (each side at least 1 pixel).
void scaledSceneSize(int width, int height, float scale, int& sceneWidth, int& sceneHeight);

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds the shaders and buffers; false (with the reason logged) when the context cannot.
    bool initialize();
    bool initialized() const;

    /// Clears and draws the frame into the bound framebuffer, `width` × `height` pixels.
    /// Malformed meshes and textures are reported once and left out; the rest is drawn.
    void render(const DrawList& list, int width, int height);
    const RenderStats& lastFrame() const;

    /// Takes effect from the next frame.
    void setSceneQuality(const SceneQuality& quality);
    const SceneQuality& sceneQuality() const;

    /// Frees a cached upload so the id can be given new data.
    void releaseMesh(std::uint64_t meshId);
    void releaseTexture(std::uint64_t textureId);
    void releaseAll();
    std::size_t cachedMeshCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace wm::gl
