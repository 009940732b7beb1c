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
};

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
