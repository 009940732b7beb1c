/*
 * Draws a canvas mesh with one shader program, one vertex array and one texture per batch.
 * initialize creates the GL objects and has to succeed before draw. For each batch, textureFor
 * picks the white texture, a render target or an image; load uploads each image or flat colour
 * once and keeps it in textures_ until destruction. The calls, the destructor's included, need the
 * GL context to be current.
 */
#include "platform/gl/CanvasRenderer.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Texture.h"
#include "platform/gl/Image.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

namespace wm::gl {
namespace {

/// How a texture's texels are kept by the driver.
enum class Texels {
    /// Four bytes a texel.
    Rgba,
    /// One byte a texel, the alpha of a white image (the glyph atlas): sampled as white with that
    /// alpha, as the image itself would be, in a quarter of the memory.
    WhiteAlpha,
};

GLuint upload(int width, int height, const std::uint8_t* texels, bool mipmaps, Texels kind = Texels::Rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    if (kind == Texels::WhiteAlpha) {
        // Rows of one-byte texels are packed tightly: with the usual alignment of 4, a row of 5
        // texels would be read as 8 bytes. The setting is global, so it is put back afterwards.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // The shader then samples (1, 1, 1, stored byte) and needs no variant for this kind of
        // texture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    }
    // Sprites and glyphs are drawn both near their size and well below it (small text).
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Without mipmaps the filter must not ask for them: GL's default minifying filter does, and
    // the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

/// The alpha of each texel when every texel of the image is white; nothing otherwise.
std::optional<std::vector<std::uint8_t>> whiteAlpha(const Image& image) {
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no texture swizzle: the browser keeps every image as it is.
    (void)image;
    return std::nullopt;
#else
    std::vector<std::uint8_t> alpha;
    alpha.reserve(image.rgba.size() / 4);
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        // One texel of another colour is enough to keep the whole image as RGBA.
        if (image.rgba[i] != 255 || image.rgba[i + 1] != 255 || image.rgba[i + 2] != 255) return std::nullopt;
        alpha.push_back(image.rgba[i + 3]);
    }
    return alpha;
#endif
}

} // namespace

// A failed load puts white_ in the map as well, so its name can be deleted twice; GL ignores names
// that no longer exist.
CanvasRenderer::~CanvasRenderer() {
    for (auto& [file, id] : textures_)
        glDeleteTextures(1, &id);
    if (white_) glDeleteTextures(1, &white_);
    if (vao_) {
        glDeleteBuffers(1, &vertices_);
        glDeleteBuffers(1, &indices_);
        glDeleteVertexArrays(1, &vao_);
    }
}

// Keeps a pointer to the program without owning it, so the program must outlive the drawing. An
// invalid program returns false before any GL object is created.
bool CanvasRenderer::initialize(ShaderProgram& program) {
    if (!program.valid()) return false;
    program_ = &program;
    pixelToClip_ = program.uniform("uPixelToClip");
    sampler_ = program.uniform("uTexture");
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Batches without a texture sample this single white texel, so they go through the same
    // program as the others.
    white_ = upload(1, 1, white, false);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The vertex array remembers this binding because it is bound at this point. The vertex buffer
    // is instead captured by each glVertexAttribPointer call, so it has to be bound before them.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

// Returns 0 only for a render target with no entry in renderTargets, and draw then skips the
// batch. Render targets are looked up anew on each call, so a changed entry takes effect at once.
GLuint CanvasRenderer::textureFor(const Texture* texture) {
    if (!texture) return white_;
    if (texture->renderTarget) {
        auto it = renderTargets.find(texture);
        return it != renderTargets.end() ? it->second : 0;
    }
    for (const Recent& r : recent_) {
        // The image and colour are compared as well as the address, so a texture whose contents
        // were changed is resolved again.
        if (r.texture == texture && r.image == texture->image && r.color == texture->color) return r.id;
    }
    const GLuint id = load(texture);
    recent_.push_back({texture, texture->image, texture->color, id});
    return id;
}

// Several Texture objects that name the same image, or flat colours equal to three decimals, share
// one GL texture: 0.5001 and 0.5004 both give "0.500".
GLuint CanvasRenderer::load(const Texture* texture) {
    // Keyed by image file: a flat texture is keyed by its colour.
    const std::string key = texture->image.empty()
                                ? fmt::format("#{:.3f},{:.3f},{:.3f},{:.3f}", texture->color.r,
                                              texture->color.g, texture->color.b, texture->color.a)
                                : texture->image;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    GLuint id = 0;
    if (texture->image.empty()) {
        const Color& c = texture->color;
        // Components are expected in 0…1 and are truncated, so 0.5 becomes 127.
        const std::uint8_t px[4] = {
            static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
            static_cast<std::uint8_t>(c.b * 255), static_cast<std::uint8_t>(c.a * 255)};
        id = upload(1, 1, px, false);
    } else if (auto image = readPng((AssetDatabase::instance().contentRoot() / texture->image).string())) {
        // Our images are stored top row first; the canvas's texture coordinates start at the bottom.
        const std::size_t row = static_cast<std::size_t>(image->width) * 4;
        std::uint8_t* rows = image->rgba.data();
        // Swaps rows from both ends towards the middle: with 5 rows, 0 and 4, then 1 and 3, while
        // row 2 stays. An image of one row is left alone.
        for (std::size_t top = 0, bottom = std::size_t(image->height) - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(rows + top * row, rows + (top + 1) * row, rows + bottom * row);
        if (const auto alpha = whiteAlpha(*image))
            id = upload(image->width, image->height, alpha->data(), true, Texels::WhiteAlpha);
        else
            id = upload(image->width, image->height, image->rgba.data(), true);
    } else {
        log::error("canvas: the texture {} has no readable image {}", texture->name, texture->image);
        // Stored under the key like a real image, so a missing file is logged and tried once, and
        // its batches are drawn with the white texture.
        id = white_;
    }
    textures_.emplace(key, id);
    return id;
}

// Returns the number of draw calls issued, leaving out batches skipped for lack of a texture.
// Batches are drawn in mesh order with the depth test off, so later ones cover earlier ones.
int CanvasRenderer::draw(const CanvasMesh& mesh, int width, int height) {
    if (mesh.batches.empty() || !vao_) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one: half-transparent paint over an empty target leaves
    // alpha 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    program_->use();
    // Clip space is 2 units across, so at a width of 800 one pixel is 0.0025. Uniforms go to the
    // program in use, so use() has to come first.
    glUniform2f(pixelToClip_, 2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
    glUniform1i(sampler_, 0);
    // Chosen before the batches because both the uploads in load and the bindings below act on the
    // active unit, and the sampler reads unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(UiVertex)),
                 mesh.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STREAM_DRAW);
    int calls = 0;
    for (const CanvasBatch& b : mesh.batches) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            const auto x = static_cast<GLint>(std::floor(b.clip.x)),
                       y = static_cast<GLint>(std::floor(b.clip.y));
            // The near edges round down and the far edges up, so partly covered pixels stay
            // visible: x 10.4 with width 5.2 ends at 15.6 and gives 10 to 16, a width of 6.
            glScissor(x, y, static_cast<GLsizei>(std::ceil(b.clip.x + b.clip.width)) - x,
                      static_cast<GLsizei>(std::ceil(b.clip.y + b.clip.height)) - y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const GLuint texture = textureFor(b.texture);
        if (!texture) continue;
        glBindTexture(GL_TEXTURE_2D, texture);
        // With an index buffer bound, the last argument is a byte offset into it: a first index of
        // 6 becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
        ++calls;
    }
    // Leaves fixed settings, not the ones found on entry: scissor and blending off, depth writes,
    // culling and depth test on. Code that draws afterwards with other settings has to set them
    // itself.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    return calls;
}

} // namespace wm::gl
