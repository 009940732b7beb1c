#pragma once
/// CanvasRenderer: draws the canvases' mesh over the finished 3D frame.

#include "platform/gl/ShaderProgram.h"
#include "platform/ui/CanvasMesh.h"

#include <GLES3/gl3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace wm::gl {

/// One upload of the vertices and indices per frame, then one draw per batch with its texture
/// and its clip as a scissor rectangle. Alpha-blended, no depth. Textures come from the
/// texture assets' image files (or their flat colour) and stay cached by image file.
/// Needs the renderer's GL context current for every call.
class CanvasRenderer {
public:
    CanvasRenderer() = default;
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    /// `program` draws the canvases (the renderer's overlay program: the same shaders, kept by
    /// the driver once); it must outlive this renderer.
    bool initialize(ShaderProgram& program);
    /// Draws into the bound framebuffer of `width` × `height` pixels; returns the draw calls.
    /// A batch showing a camera picture (a renderTarget texture) not drawn this frame is left out.
    int draw(const CanvasMesh& mesh, int width, int height);

    /// The GL textures of the camera pictures drawn this frame (set by the renderer; not owned).
    std::unordered_map<const Texture*, GLuint> renderTargets;

private:
    GLuint textureFor(const Texture* texture);
    /// The GL texture of an asset's image, uploaded on first use (cached by image file).
    GLuint load(const Texture* texture);

    ShaderProgram* program_ = nullptr;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0, white_ = 0;
    GLint pixelToClip_ = -1, sampler_ = -1;
    std::unordered_map<std::string, GLuint> textures_;
    /// The last lookups by asset, checked against its image so a reused address is not trusted.
    struct Recent {
        const Texture* texture;
        std::string image;
        Color color;
        GLuint id;
    };
    std::vector<Recent> recent_;
};

} // namespace wm::gl
