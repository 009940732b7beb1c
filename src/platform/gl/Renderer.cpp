/*
 * Draws a frame from a draw list with OpenGL ES 3: camera pictures first, then the scene's meshes,
 * shadows and billboards, then canvases and flat overlay rects on top. Meshes and textures are
 * uploaded when an id is first drawn and stay cached until released. Mesh draws are sorted into a
 * pending list that shares its order with one instance buffer, so equal neighbours go out as one
 * instanced call. The scene may be drawn into a picture of its own size, then smoothed and
 * stretched onto the target. Initialization must succeed before anything is drawn, with a GL
 * context current.
 */
#include "platform/gl/Renderer.h"

#include "platform/gl/CameraMath.h"
#include "platform/gl/CanvasRenderer.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/Shaders.h"
#include "platform/log/Log.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>
#include <unordered_map>

namespace wm::gl {
namespace {

/// An uploaded mesh; `bad` marks an id whose data was refused, so it is reported only once.
struct GpuMesh {
    // Names stay 0 for a refused mesh; glDelete* ignores 0, so such an entry is freed like any
    // other.
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    // Lowest y and 1 / height in the mesh's own space, sent to the shader as uHeightRange. A mesh
    // from y = -1 to y = 3 has {-1, 0.25}; a flat one gets 0 as its second value instead of a
    // division by zero.
    Vec2 heightRange{0, 1};
    bool bad = false;
};

// An uploaded mesh texture; `bad` keeps a refused id in the cache, so later draws skip it without
// logging again.
struct GpuTexture {
    GLuint texture = 0;
    bool bad = false;
};

/// A camera's picture: a colour texture the canvases sample and the depth it is drawn with.
struct GpuTarget {
    // A framebuffer of 0 means nothing has been made yet. The size is kept to tell when the target
    // must be remade, and `depth` stays 0 for a target made without a depth buffer.
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    /// The colour texture's filtering.
    GLint filter = GL_LINEAR;
};

/// An overlay texture, uploaded again when its id is given a different image.
struct GpuOverlayTexture {
    // `tried` tells a fresh entry from one already handled whose image was null. Both have a null
    // `source`, so without the flag a missing image would go unreported.
    GLuint texture = 0;
    const Image* source = nullptr;
    bool tried = false;
};

/// What each instance of a mesh draw brings: its placement and colours.
struct MeshInstance {
    Mat4 world;
    glm::mat3 normalMatrix;
    Vec4 color;
    Vec4 skinColor;
    float control;
};
// 16 + 9 + 4 + 4 + 1 = 34 floats, 136 bytes an instance. A new field changes this count and also
// needs an attribute location and a pointer in setInstanceAttributes.
static_assert(sizeof(MeshInstance) == 34 * sizeof(float), "instances are tightly packed floats");

/// The attribute locations of the instance data (a matrix takes one per column).
constexpr GLuint kWorldAttribute = 3, kNormalMatrixAttribute = 7, kColorAttribute = 10,
                 kSkinColorAttribute = 11, kControlAttribute = 12, kLastInstanceAttribute = 12;

/// A mesh draw of this frame, resolved to its upload and its program.
struct PendingDraw {
    // Shader variant bits from meshFeatures, used directly as the index into meshPrograms.
    unsigned features = 0;
    std::uint64_t meshId = 0, textureId = 0;
    /// Non-zero keeps the draw out of any batch.
    std::size_t alone = 0;
    // Where the draw stands in the view's own list, since sorting moves this entry away from that
    // place.
    std::size_t index = 0;
    // Points into `meshes`. An unordered_map keeps its elements in place when it grows, so uploads
    // for later draws in the same list do not invalidate it.
    const GpuMesh* gpu = nullptr;
    GLuint texture = 0;
    bool transparent = false;
    // Distance from the camera to the mesh's origin, filled in for transparent draws and left at 0
    // for opaque ones.
    float distance = 0;

    // Whether two draws can go out in one instanced call. Placement, colours and control may
    // differ, because they travel in MeshInstance. Lane markings are uniforms, so a draw with them
    // carries its list index plus one in `alone` (plus one so that the first draw is not 0) and
    // matches nothing.
    bool sameBatch(const PendingDraw& o) const {
        return alone == 0 && o.alone == 0 && features == o.features && meshId == o.meshId &&
               textureId == o.textureId;
    }
};

/// Points the instance attributes of the bound vertex array at the bound buffer, from `offset`.
void setInstanceAttributes(std::size_t offset) {
    // glDrawElementsInstanced in ES 3.0 takes no base instance, so a batch that starts partway
    // through the instance buffer is reached by moving the attribute pointers. The vertex array
    // records them together with the buffer bound at that moment.
    const GLsizei stride = sizeof(MeshInstance);
    const auto at = [&](std::size_t member) { return reinterpret_cast<const void*>(offset + member); };
    // A mat4 fills four locations, one column each: column 2 of `world` starts at byte 32. The
    // normal matrix follows at byte 64 with columns 12 bytes apart.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kWorldAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, world) + column * sizeof(Vec4)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(kNormalMatrixAttribute + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, normalMatrix) + column * sizeof(Vec3)));
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(kSkinColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, skinColor)));
    glVertexAttribPointer(kControlAttribute, 1, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, control)));
}

/// One corner of a camera-facing or ground-lying quad.
struct QuadVertex {
    // World space for shadows and billboards; pixels with z = 0 for the overlay.
    Vec3 position;
    // Runs from -1 to 1 across a shadow or billboard; for an overlay rect it carries the texture
    // coordinates.
    Vec2 corner;
    Vec4 color;
};

// Gives the reason a mesh cannot be uploaded, or an empty string when it can. Missing normals and
// uvs are accepted, because upload fills them in, but a partial list is refused since it would be
// read past its end.
std::string checkMesh(const MeshData& mesh) {
    if (mesh.positions.empty()) return "it has no positions";
    if (!mesh.normals.empty() && mesh.normals.size() != mesh.positions.size())
        return fmt::format("{} normals for {} positions", mesh.normals.size(), mesh.positions.size());
    if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.positions.size())
        return fmt::format("{} uvs for {} positions", mesh.uvs.size(), mesh.positions.size());
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0)
        return fmt::format("{} indices do not make whole triangles", mesh.indices.size());
    // This check lets smoothNormals, and later the GPU, use the indices without testing them: with
    // 4 positions the highest index allowed is 3.
    for (std::uint32_t i : mesh.indices)
        if (i >= mesh.positions.size())
            return fmt::format("index {} is past its {} positions", i, mesh.positions.size());
    return {};
}

// Makes a normal for each vertex from the triangles that use it. The cross product is twice as
// long as the triangle's area, so large triangles count for more. Vertices at the same place but
// with different indices are not joined, so an edge between them stays hard.
std::vector<Vec3> smoothNormals(const MeshData& mesh) {
    std::vector<Vec3> normals(mesh.positions.size(), Vec3(0));
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Clockwise seen from the front in a left-handed frame: (b − a) × (c − a) points out.
        const Vec3 n =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex used by no triangle, by triangles without area, or by ones whose normals cancel has
    // a sum near zero. Normalising that would give NaN, so it points up instead.
    for (Vec3& n : normals)
        n = glm::length(n) > kEpsilon ? glm::normalize(n) : kUp;
    return normals;
}

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// The vertex array and the vertex buffer must already be bound, as the call stores the layout and
// that buffer in the vertex array. `stride` and `offset` are in bytes.
void setAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

} // namespace

// Between passes the GL state rests at one baseline: depth test, depth writes and culling on,
// blending off. beginView sets it, and a pass that changes part of it puts that part back before
// it returns. A new pass has to do the same, because the ones after it do not set the baseline
// again.
struct Renderer::Impl {
    std::array<ShaderProgram, shaders::kMeshFeatureCombinations> meshPrograms;
    /// Programs that would not build, and those given this view's uniforms (bits by features).
    unsigned failedMeshPrograms = 0, preparedMeshPrograms = 0;
    // The lighting of the view being drawn, read by useMeshProgram. drawMeshes points it at its
    // caller's object, which may be a local one, so it must not be read outside that call.
    const Lighting* viewLighting = nullptr;
    GLuint instanceBuffer = 0;
    // Kept between frames so that its memory is reused; the contents are valid during one
    // drawMeshes call.
    std::vector<PendingDraw> pending;
    std::vector<MeshInstance> instanceScratch;
    ShaderProgram billboardProgram, shadowProgram, overlayProgram, compositeProgram, smoothProgram;
    /// The edge smoothing's program would not build (reported once): the scene is put on the
    /// target unsmoothed.
    bool smoothingFailed = false;
    CanvasRenderer canvas;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    // Kept apart from `textures`, so an overlay id and a mesh texture id with the same number do
    // not clash.
    std::unordered_map<std::uint64_t, GpuOverlayTexture> overlayTextures;
    // Keyed by the address of the picture's Texture object, the same key that canvas.renderTargets
    // is filled with.
    std::unordered_map<const Texture*, GpuTarget> targets;
    // One white texel, so that plain overlay rects can go through the same program as textured
    // ones.
    GLuint whiteTexture = 0;
    /// The scene drawn at a render scale, and a size the driver refused for it.
    GpuTarget sceneTarget, smoothTarget;
    int refusedSceneWidth = 0, refusedSceneHeight = 0;
    SceneQuality quality;
    // A vertex array without attributes, bound while compositing: those draws ask for three
    // vertices and supply no vertex data.
    GLuint emptyVao = 0;
    GLuint quadVao = 0, quadVertices = 0, quadIndices = 0;
    // How many quads quadIndices has indices for; it grows and never shrinks.
    std::size_t quadCapacity = 0;
    std::vector<QuadVertex> quadScratch;
    RenderStats stats;
    bool ready = false;

    // Per-frame state.
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0};
    Vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
    Vec2 fog{0, 0};
    Vec3 fogColor{0};

    // The context that owns these objects must be current. The programs and the canvas renderer
    // are members, so they are destroyed after this body has run.
    ~Impl() {
        for (auto& [id, mesh] : meshes)
            freeMesh(mesh);
        for (auto& [id, texture] : textures)
            glDeleteTextures(1, &texture.texture);
        for (auto& [id, texture] : overlayTextures)
            glDeleteTextures(1, &texture.texture);
        freeTargets();
        freeTarget(sceneTarget);
        freeTarget(smoothTarget);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteTextures(1, &whiteTexture);
        glDeleteBuffers(1, &quadVertices);
        glDeleteBuffers(1, &quadIndices);
        glDeleteVertexArrays(1, &quadVao);
    }

    void freeTargets() {
        for (auto& [texture, target] : targets)
            freeTarget(target);
        targets.clear();
        // The canvases are given bare texture names, so their map is emptied with the targets;
        // otherwise it would still name deleted textures.
        canvas.renderTargets.clear();
    }

    static void freeTarget(GpuTarget& target) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
        // Zero names make a second call harmless, and the default filter, GL_LINEAR, matches what
        // makeTarget sets on the next texture, so setFilter's record stays true.
        target = {};
    }

    /// Makes `target` a `width` × `height` colour texture with a depth buffer of `depthFormat`
    /// at `depthAttachment` (none for 0); false (and nothing kept) when the driver refuses it.
    static bool makeTarget(GpuTarget& target, int width, int height, GLenum depthFormat,
                           GLenum depthAttachment) {
        target.width = width;
        target.height = height;
        glGenTextures(1, &target.color);
        glBindTexture(GL_TEXTURE_2D, target.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects mipmaps, and a texture without them would count as
        // incomplete and not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (depthFormat) {
            glGenRenderbuffers(1, &target.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
        }
        glGenFramebuffers(1, &target.framebuffer);
        // The new framebuffer stays bound on success, and deleting a refused one leaves
        // framebuffer 0 bound. Callers therefore bind the one they want afterwards.
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
        if (depthFormat)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, target.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
        freeTarget(target);
        return false;
    }

    /// The framebuffer of a picture, made (or remade at a new size) as needed; 0 when the
    /// driver refuses it.
    GLuint targetFor(const OffscreenView& view) {
        // A picture seen for the first time gets an empty entry here, whose zero framebuffer leads
        // on to makeTarget.
        GpuTarget& target = targets[view.target];
        if (target.framebuffer && target.width == view.width && target.height == view.height)
            return target.framebuffer;
        if (target.framebuffer) freeTarget(target);
        if (!makeTarget(target, view.width, view.height, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT)) {
            log::error("renderer: a {} x {} camera picture cannot be drawn into", view.width, view.height);
            // Dropping the entry means the picture is tried again the next time it is listed.
            // `target` refers into the map, so it cannot be used past this line.
            targets.erase(view.target);
            return 0;
        }
        return target.framebuffer;
    }

    /// The framebuffer the scene is drawn into before it is put on the target; 0 (reported once
    /// per size) when the driver refuses one, and the scene is then drawn straight onto the target.
    GLuint sceneTargetFor(int width, int height) {
        if (sceneTarget.framebuffer && sceneTarget.width == width && sceneTarget.height == height)
            return sceneTarget.framebuffer;
        if (sceneTarget.framebuffer) freeTarget(sceneTarget);
        // Without this test a refused size would be allocated and logged again on each frame. One
        // size is remembered, so a different one is still tried.
        if (refusedSceneWidth == width && refusedSceneHeight == height) return 0;
        // Depth and stencil packed, as on the screen: clearing both is one plain fill.
        if (!makeTarget(sceneTarget, width, height, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT)) {
            log::error("renderer: the scene cannot be drawn into a {} x {} picture; drawn at full size",
                       width, height);
            refusedSceneWidth = width;
            refusedSceneHeight = height;
            return 0;
        }
        return sceneTarget.framebuffer;
    }

    /// The picture the smoothed scene is kept in before it is stretched; 0 when the driver
    /// refuses one (the scene is then stretched unsmoothed).
    GLuint smoothTargetFor(int width, int height) {
        if (smoothTarget.framebuffer && smoothTarget.width == width && smoothTarget.height == height)
            return smoothTarget.framebuffer;
        if (smoothTarget.framebuffer) freeTarget(smoothTarget);
        // No depth buffer, because the smoothing pass draws one covering triangle with the depth
        // test off.
        return makeTarget(smoothTarget, width, height, 0, 0) ? smoothTarget.framebuffer : 0;
    }

    static void setFilter(GpuTarget& target, GLint filter) {
        // Filtering is stored in the texture itself, so GL needs to be told just when the choice
        // changes.
        if (target.filter == filter) return;
        glBindTexture(GL_TEXTURE_2D, target.color);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        target.filter = filter;
    }

    /// Draws `source` (one triangle over the viewport) with `program`.
    void drawPicture(ShaderProgram& program, const GpuTarget& source) {
        // The caller has already bound the framebuffer to draw into, set the viewport, chosen
        // texture unit 0 and bound a vertex array without attributes.
        program.use();
        glUniform1i(program.uniform("uScene"), 0);
        // The size of one source pixel in texture coordinates: 1/960 by 1/540 for a 960 × 540
        // picture.
        glUniform2f(program.uniform("uTexel"), 1.0f / float(source.width), 1.0f / float(source.height));
        glBindTexture(GL_TEXTURE_2D, source.color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    /// Whether the edge smoothing's program is there: built on its first use, as most devices
    /// never smooth (each program costs the driver memory for as long as it is kept).
    bool smoothing() {
        if (smoothProgram.valid()) return true;
        if (smoothingFailed) return false;
        smoothingFailed = !smoothProgram.build("composite-smooth", shaders::kCompositeVertex,
                                               shaders::kCompositeSmoothFragment);
        return !smoothingFailed;
    }

    /// Puts the scene's picture on the `width` × `height` target `screen`: its edges smoothed at
    /// the scene's own size (the pass costs per scene pixel), then stretched over the target.
    void compositeScene(GLuint screen, int width, int height) {
        // The picture replaces what is on the target, so nothing may reject or blend its pixels.
        // Depth and culling are put back at the end; blending stays off, as the later passes
        // expect.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(emptyVao);
        // With a 960 × 540 scene on a 1280 × 720 target, smoothing draws into smoothTarget at 960
        // × 540 and the stretch then reads that. When the sizes match, smoothing writes straight
        // to the screen and no second pass runs. With smoothing off, the scene's own picture is
        // what gets stretched.
        const bool scaled = sceneTarget.width != width || sceneTarget.height != height;
        GpuTarget* source = &sceneTarget;
        const bool smooth = quality.smoothEdges && smoothing();
        // A full-size scene left unsmoothed (its program would not build) is put on as it is.
        const bool stretch = scaled || !smooth;
        if (smooth && !scaled) {
            glBindFramebuffer(GL_FRAMEBUFFER, screen);
            glViewport(0, 0, width, height);
            drawPicture(smoothProgram, sceneTarget);
        } else if (smooth) {
            // A texture cannot be sampled while it is being drawn into, so smoothing at the
            // scene's size needs a second picture. When that is refused, `source` stays the
            // unsmoothed scene.
            if (const GLuint smoothed = smoothTargetFor(sceneTarget.width, sceneTarget.height)) {
                glBindFramebuffer(GL_FRAMEBUFFER, smoothed);
                glViewport(0, 0, sceneTarget.width, sceneTarget.height);
                drawPicture(smoothProgram, sceneTarget);
                source = &smoothTarget;
            }
        }
        if (stretch) {
            glBindFramebuffer(GL_FRAMEBUFFER, screen);
            glViewport(0, 0, width, height);
            setFilter(*source, quality.sharpStretch ? GL_NEAREST : GL_LINEAR);
            drawPicture(compositeProgram, *source);
        }
        // Whichever path ran, the screen framebuffer is bound and the viewport covers it by now.
        // drawOverlay relies on that, as it sets neither.
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }

    /// Draws each camera picture into its own framebuffer and tells the canvases where it is.
    void drawOffscreen(const DrawList& list, GLint screenFramebuffer) {
        // Runs ahead of the main view because each picture overwrites the camera and fog kept
        // here, and because the canvases drawn later in the frame sample the results. These views
        // draw meshes alone, without shadows or billboards.
        for (const OffscreenView& view : list.offscreen) {
            if (!view.target || view.width <= 0 || view.height <= 0) continue;
            const GLuint framebuffer = targetFor(view);
            if (!framebuffer) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            Lighting lighting = list.lighting;
            lighting.fogEnd = lighting.fogStart; // no fog in a close-up
            beginView(view.camera, lighting, view.clearColor, view.width, view.height,
                      float(view.width) / float(view.height));
            drawMeshes(view.meshes, lighting);
            canvas.renderTargets[view.target] = targets[view.target].color;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer));
    }

    static void freeMesh(GpuMesh& mesh) {
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
        glDeleteVertexArrays(1, &mesh.vao);
    }

    bool initialize() {
        // The plain mesh program is built now, so a context that cannot run it is refused here.
        if (!meshPrograms[0].build("mesh0", shaders::meshShaderSource(shaders::kMeshVertex, 0).c_str(),
                                   shaders::meshShaderSource(shaders::kMeshFragment, 0).c_str()) ||
            !billboardProgram.build("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment) ||
            !shadowProgram.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
            !overlayProgram.build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment) ||
            !compositeProgram.build("composite", shaders::kCompositeVertex, shaders::kCompositeFragment) ||
            !canvas.initialize(overlayProgram))
            return false;
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glGenVertexArrays(1, &emptyVao);
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &quadVao);
        glGenBuffers(1, &quadVertices);
        glGenBuffers(1, &quadIndices);
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
        // The layout is stored in quadVao once: position at location 0, corner at 1, colour at 2.
        // After this drawQuads has only to refill the buffer.
        setAttribute(0, 3, sizeof(QuadVertex), offsetof(QuadVertex, position));
        setAttribute(1, 2, sizeof(QuadVertex), offsetof(QuadVertex, corner));
        setAttribute(2, 4, sizeof(QuadVertex), offsetof(QuadVertex, color));
        // The index buffer binding belongs to the bound vertex array, so it is made before quadVao
        // is let go. growQuadIndices gives the buffer its contents.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        glBindVertexArray(0);
        ready = glGetError() == GL_NO_ERROR;
        if (!ready) log::error("renderer: GL setup failed");
        return ready;
    }

    // Finds the upload for a draw's mesh, making it on first sight; null when the mesh was
    // refused. A cached id is used without looking at draw.mesh, so new data needs a new id or a
    // call to releaseMesh first.
    const GpuMesh* mesh(const MeshDraw& draw) {
        auto it = meshes.find(draw.meshId);
        if (it != meshes.end()) return it->second.bad ? nullptr : &it->second;
        // Entered before the checks, so a refused id is remembered as well and is not checked or
        // logged again.
        GpuMesh& gpu = meshes[draw.meshId];
        if (draw.meshId == 0 || !draw.mesh) {
            log::error("renderer: mesh {} was never given its data", draw.meshId);
            gpu.bad = true;
            return nullptr;
        }
        if (const std::string problem = checkMesh(*draw.mesh); !problem.empty()) {
            log::error("renderer: mesh {} refused: {}", draw.meshId, problem);
            gpu.bad = true;
            return nullptr;
        }
        upload(*draw.mesh, gpu);
        ++stats.meshUploads;
        return &gpu;
    }

    static void upload(const MeshData& data, GpuMesh& gpu) {
        const std::vector<Vec3> computed = data.normals.empty() ? smoothNormals(data) : std::vector<Vec3>{};
        const std::vector<Vec3>& normals = data.normals.empty() ? computed : data.normals;
        std::vector<float> interleaved;
        interleaved.reserve(data.positions.size() * 8);
        // Reading the first position is allowed because checkMesh has refused meshes without any.
        float lowest = data.positions[0].y, highest = lowest;
        for (std::size_t i = 0; i < data.positions.size(); ++i) {
            const Vec3& p = data.positions[i];
            const Vec2 uv = data.uvs.empty() ? Vec2(0) : data.uvs[i];
            interleaved.insert(interleaved.end(),
                               {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z, uv.x, uv.y});
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
        gpu.heightRange = {lowest, highest - lowest > kEpsilon ? 1.0f / (highest - lowest) : 0.0f};
        gpu.indexCount = static_cast<GLsizei>(data.indices.size());
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        // Eight floats make 32 bytes a vertex: position at byte 0, normal at 12, uv at 24.
        const GLsizei stride = 8 * sizeof(float);
        setAttribute(0, 3, stride, 0);
        setAttribute(1, 3, stride, 3 * sizeof(float));
        setAttribute(2, 2, stride, 6 * sizeof(float));
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        // Both settings live in the vertex array, so they are made once here; the pointers change
        // with each batch and are set in drawGroup.
        for (GLuint a = kWorldAttribute; a <= kLastInstanceAttribute; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        // Bound while the mesh's vertex array is bound, which records it, so drawGroup gets the
        // indices by binding the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }

    // Works like mesh(): uploaded on first sight, then taken from the cache by id. 0 is returned
    // both for a draw without a texture and for a refused one; drawMeshes tells them apart by
    // textureId.
    GLuint texture(const MeshDraw& draw) {
        if (draw.textureId == 0) return 0;
        auto it = textures.find(draw.textureId);
        if (it != textures.end()) return it->second.bad ? 0 : it->second.texture;
        GpuTexture& gpu = textures[draw.textureId];
        if (!draw.texture || !draw.texture->valid()) {
            log::error("renderer: texture {} has no valid RGBA pixels", draw.textureId);
            gpu.bad = true;
            return 0;
        }
        glGenTextures(1, &gpu.texture);
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, draw.texture->width, draw.texture->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, draw.texture->rgba.data());
        // The minifying filter below reads mipmaps, so they have to exist. Wrapping is left at
        // GL's default, repeat, so uvs beyond 1 tile the image.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        ++stats.textureUploads;
        return gpu.texture;
    }

    /// `aspect` is the target's (width / height), which a scaled scene keeps.
    void beginView(const CameraView& camera, const Lighting& light, const Color& clearColor, int width,
                   int height, float aspect) {
        viewProjection = projectionMatrix(camera, aspect) * viewMatrix(camera);
        cameraPosition = camera.position;
        // Billboards are laid out along these axes, and a rotation that is not of unit length
        // would distort them.
        const Quat rotation = glm::normalize(camera.rotation);
        cameraRight = rotation * kRight;
        cameraUp = rotation * kUp;
        // Start distance and 1 / length: fog from 20 to 70 becomes {20, 0.02}. An end at or before
        // the start gives {0, 0}, which stands for no fog and avoids the division by zero;
        // drawOffscreen uses this to turn fog off.
        fog = light.fogEnd > light.fogStart ? Vec2(light.fogStart, 1.0f / (light.fogEnd - light.fogStart))
                                            : Vec2(0);
        fogColor = rgb(light.fogColor);

        glViewport(0, 0, width, height);
        // glClear obeys the write masks, so they are opened first; with depth writes off, the last
        // frame's depth would survive.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        // Depth and stencil share one buffer: cleared together it is one plain fill, while
        // depth alone has to keep every stencil byte (a read and a write per pixel).
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a surface drawn again at exactly the same depth is not rejected.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Clockwise triangles are front faces, the same winding that smoothNormals takes as
        // pointing outward.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        // Alpha has its own factors so that blending does not wear away the target's opacity.
        // Drawing alpha 0.5 over alpha 1 gives 0.5 + 1 × 0.5 = 1; with the colour factors it would
        // be 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    /// The program of a kind of mesh draw (built on first use), in use and given this view's
    /// uniforms; null when it cannot be built (reported once).
    ShaderProgram* useMeshProgram(unsigned features) {
        ShaderProgram& program = meshPrograms[features];
        if (!program.valid()) {
            // The bit is tested before building, or a variant that does not compile would be
            // compiled again for each of its batches.
            if (failedMeshPrograms & (1u << features)) return nullptr;
            const std::string name = fmt::format("mesh{}", features);
            if (!program.build(name, shaders::meshShaderSource(shaders::kMeshVertex, features).c_str(),
                               shaders::meshShaderSource(shaders::kMeshFragment, features).c_str())) {
                failedMeshPrograms |= 1u << features;
                return nullptr;
            }
        }
        program.use();
        // Uniforms stay with the program object, so the ones below are set once per view.
        // drawMeshes clears these bits because the next view may have another camera, fog or
        // light. A uniform that differs between batches belongs in drawGroup.
        if (preparedMeshPrograms & (1u << features)) return &program;
        preparedMeshPrograms |= 1u << features;
        const Lighting& light = *viewLighting;
        // The light's direction is the way it travels, so uToLight is its negative. A direction
        // too short to normalise falls back to light from straight above.
        const Vec3 direction =
            glm::length(light.direction) > kEpsilon ? glm::normalize(light.direction) : -kUp;
        glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(program.uniform("uToLight"), 1, glm::value_ptr(-direction));
        glUniform3fv(program.uniform("uLightColor"), 1, glm::value_ptr(rgb(light.color) * light.intensity));
        glUniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(rgb(light.ambient)));
        glUniform3fv(program.uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
        glUniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(fogColor));
        glUniform2fv(program.uniform("uFog"), 1, glm::value_ptr(fog));
        glUniform1i(program.uniform("uTexture"), 0);
        return &program;
    }

    static unsigned meshFeatures(const MeshDraw& draw, bool textured) {
        unsigned features = textured ? unsigned(shaders::kMeshTextured) : 0u;
        // A fill-only draw gets both fill bits, even with its control at 0.
        if (draw.control > 0 || draw.fillOnly) features |= shaders::kMeshFill;
        if (draw.fillOnly) features |= shaders::kMeshFillOnly;
        const LaneMarkings& lanes = draw.lanes;
        // drawGroup divides by dash plus gap, so markings where that sum is not positive are left
        // out.
        if (lanes.lanes > 0 && lanes.dashLength + lanes.gapLength > 0) features |= shaders::kMeshLanes;
        return features;
    }

    /// Draws pending[begin, end): the same mesh, texture and program, one instance each.
    void drawGroup(const std::vector<MeshDraw>& draws, std::size_t begin, std::size_t end) {
        // What is read from the first draw holds for the whole group: sameBatch compares mesh,
        // texture and features, fillOnly is one of the feature bits, and a draw with lane markings
        // is alone in its group.
        const PendingDraw& first = pending[begin];
        const auto count = static_cast<GLsizei>(end - begin);
        ShaderProgram* program = useMeshProgram(first.features);
        if (!program) {
            stats.skippedDraws += count;
            return;
        }
        const MeshDraw& draw = draws[first.index];
        glUniform2fv(program->uniform("uHeightRange"), 1, glm::value_ptr(first.gpu->heightRange));
        if (first.features & shaders::kMeshLanes) {
            const LaneMarkings& lanes = draw.lanes;
            // A dash of 3 and a gap of 6 give a period of 9, and the shader gets the dash as a
            // share of it, 1/3. The line width is sent as half, the reach to each side of its
            // middle.
            const float period = lanes.dashLength + lanes.gapLength;
            glUniform4f(program->uniform("uLanes"), float(lanes.lanes), lanes.lineWidth * 0.5f,
                        lanes.edgeInset, lanes.dashLength / period);
            glUniform1f(program->uniform("uLanePeriod"), period);
            glUniform4f(program->uniform("uLaneColor"), lanes.color.r, lanes.color.g, lanes.color.b,
                        lanes.color.a);
        }
        if (draw.fillOnly) {
            // Negative offsets pull the depth towards the camera, so the fill wins over a surface
            // in the same place instead of flickering with it. It is switched off after the draw,
            // or later batches would be shifted too.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -2.0f);
        }
        if (first.texture) glBindTexture(GL_TEXTURE_2D, first.texture);
        glBindVertexArray(first.gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // `pending` and the instance buffer have the same order, so a batch that begins at entry 3
        // reads from byte 3 × 136 = 408.
        setInstanceAttributes(begin * sizeof(MeshInstance));
        glDrawElementsInstanced(GL_TRIANGLES, first.gpu->indexCount, GL_UNSIGNED_INT, nullptr, count);
        if (draw.fillOnly) glDisable(GL_POLYGON_OFFSET_FILL);
        ++stats.drawCalls;
        stats.meshesDrawn += count;
    }

    /// Draws pending[begin, end) in order, each run of draws that can share one draw as one.
    void drawRuns(const std::vector<MeshDraw>& draws, std::size_t begin, std::size_t end) {
        // Just neighbours are joined, so the order is never changed: A A B A becomes three draws,
        // A A, B and A. Sorting puts equal opaque draws side by side, while see-through ones join
        // when their distances happen to place them so.
        while (begin < end) {
            std::size_t next = begin + 1;
            while (next < end && pending[next].sameBatch(pending[begin]))
                ++next;
            drawGroup(draws, begin, next);
            begin = next;
        }
    }

    /// Opaque meshes batched by program, mesh and texture (road markings last, over the depth
    /// of what stands on them); then see-through ones from the farthest to the nearest.
    void drawMeshes(const std::vector<MeshDraw>& draws, const Lighting& lighting) {
        if (draws.empty()) return;
        viewLighting = &lighting;
        preparedMeshPrograms = 0;
        pending.clear();
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const MeshDraw& draw = draws[i];
            const GpuMesh* gpu = mesh(draw);
            const GLuint tex = gpu ? texture(draw) : 0;
            // A draw that names a texture and cannot get it is skipped rather than shown without
            // one.
            if (!gpu || (draw.textureId != 0 && tex == 0)) {
                ++stats.skippedDraws;
                continue;
            }
            PendingDraw p;
            p.features = meshFeatures(draw, tex != 0);
            p.meshId = draw.meshId;
            p.textureId = tex ? draw.textureId : 0;
            // Road markings differ per road: those draws are never merged.
            p.alone = (p.features & shaders::kMeshLanes) ? i + 1 : 0;
            p.index = i;
            p.gpu = gpu;
            p.texture = tex;
            // The draw's own colour decides this; alpha inside its texture does not. The margin
            // below 1 keeps a colour that is opaque but for rounding among the opaque draws.
            p.transparent = draw.color.a < 0.999f;
            // world[3] is the translation column, so this measures to the mesh's origin and not to
            // its nearest point.
            if (p.transparent) p.distance = glm::distance(Vec3(draw.world[3]), cameraPosition);
            pending.push_back(p);
        }
        const auto opaqueEnd = std::stable_partition(pending.begin(), pending.end(),
                                                     [](const PendingDraw& p) { return !p.transparent; });
        // Features come first so that draws using one program follow each other; mesh and texture
        // then bring draws that can be merged together. Ties keep their list order.
        std::stable_sort(pending.begin(), opaqueEnd, [](const PendingDraw& a, const PendingDraw& b) {
            return std::tie(a.features, a.meshId, a.textureId, a.alone) <
                   std::tie(b.features, b.meshId, b.textureId, b.alone);
        });
        // Blending mixes with what is already on the target, so things behind must be drawn before
        // things in front.
        std::stable_sort(opaqueEnd, pending.end(),
                         [](const PendingDraw& a, const PendingDraw& b) { return a.distance > b.distance; });
        instanceScratch.clear();
        // Filled after sorting, so that instance k belongs to pending[k]. Reordering `pending`
        // after this loop would give meshes each other's placement and colours.
        for (const PendingDraw& p : pending) {
            const MeshDraw& draw = draws[p.index];
            MeshInstance& instance = instanceScratch.emplace_back();
            instance.world = draw.world;
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scaling: a mesh stretched by 2 along x has its normals' x halved.
            instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.world)));
            instance.color = {draw.color.r, draw.color.g, draw.color.b, draw.color.a};
            instance.skinColor = {draw.skinColor.r, draw.skinColor.g, draw.skinColor.b, draw.skinColor.a};
            instance.control = draw.control;
        }
        if (pending.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // The instances of all batches go up together. Replacing the whole storage lets the driver
        // keep the old contents for draws still under way, such as those of a camera picture.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceScratch.size() * sizeof(MeshInstance)),
                     instanceScratch.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        const auto split = static_cast<std::size_t>(opaqueEnd - pending.begin());
        drawRuns(draws, 0, split);
        if (split < pending.size()) {
            // See-through meshes are still hidden by opaque ones in front, but they write no
            // depth, so they cannot reject one another or the shadows and billboards that follow.
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            drawRuns(draws, split, pending.size());
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glBindVertexArray(0);
    }

    void growQuadIndices(std::size_t quads) {
        if (quads <= quadCapacity) return;
        // At least doubling keeps a slowly rising count from rebuilding the indices each time: a
        // capacity of 10 asked for 12 becomes 20.
        quadCapacity = std::max(quads, quadCapacity * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(quadCapacity * 6);
        for (std::uint32_t q = 0; q < quadCapacity; ++q) {
            // Quad 1 owns vertices 4 to 7 and gets 4, 5, 6 and 4, 6, 7, two triangles sharing the
            // diagonal from its first corner to its third.
            const std::uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        // This binding is recorded in the current vertex array, so quadVao has to be bound here;
        // drawQuads binds it before calling.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    /// Draws quadScratch (four corners a quad) with `program`, blended, without writing depth.
    /// `setUniforms` runs with the program in use.
    template <class SetUniforms> void drawQuads(ShaderProgram& program, SetUniforms setUniforms) {
        const std::size_t quads = quadScratch.size() / 4;
        if (quads == 0) return;
        program.use();
        setUniforms();
        glBindVertexArray(quadVao);
        growQuadIndices(quads);
        glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadScratch.size() * sizeof(QuadVertex)),
                     quadScratch.data(), GL_STREAM_DRAW);
        // Quads are shown whichever way they wind on screen, for example a ground shadow seen from
        // below.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glBindVertexArray(0);
    }

    void drawShadows(const std::vector<BlobShadow>& shadows) {
        quadScratch.clear();
        for (const BlobShadow& s : shadows) {
            if (s.radius <= 0 || s.opacity <= 0) continue;
            const Vec4 color{0, 0, 0, std::min(s.opacity, 1.0f)};
            // Lifted slightly off the position given, so that the quad does not share its depth
            // with the ground it lies on.
            const Vec3 centre = s.position + Vec3(0, 0.01f, 0);
            for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)})
                quadScratch.push_back({centre + Vec3(corner.x, 0, corner.y) * s.radius, corner, color});
        }
        // Adds to the small lift above: far from the camera the depth steps can be coarser than
        // 0.01, and the quad would flicker against the ground without this.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        drawQuads(shadowProgram, [&] { setWorldUniforms(shadowProgram); });
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void drawBillboards(const std::vector<Billboard>& billboards) {
        quadScratch.clear();
        // Billboards go out in list order in a single call and are not sorted by distance, so the
        // caller's order decides which blends over which.
        for (const Billboard& b : billboards) {
            if (b.size <= 0 || b.color.a <= 0) continue;
            const Vec4 color{b.color.r, b.color.g, b.color.b, b.color.a};
            // `corner` runs from -1 to 1, so half the size each way along the camera's right and
            // up axes makes a square with sides of `size` that faces the camera.
            const float half = b.size * 0.5f;
            for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)})
                quadScratch.push_back(
                    {b.position + (cameraRight * corner.x + cameraUp * corner.y) * half, corner, color});
        }
        drawQuads(billboardProgram, [&] { setWorldUniforms(billboardProgram); });
    }

    // The uniforms shared by shadows and billboards, taken from what beginView computed. They are
    // set at each use, without the once-per-view record that the mesh programs have.
    void setWorldUniforms(ShaderProgram& program) {
        glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(program.uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
        glUniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(fogColor));
        glUniform2fv(program.uniform("uFog"), 1, glm::value_ptr(fog));
    }

    /// The overlay texture of `rect`, 0 (logged once per id) when it has no valid pixels.
    GLuint overlayTexture(const ScreenRect& rect) {
        GpuOverlayTexture& gpu = overlayTextures[rect.textureId];
        // Images are compared by address. A failed one is remembered too, so it gives 0 without
        // another log line until the id comes with a different image.
        if (gpu.tried && gpu.source == rect.texture.get()) return gpu.texture;
        if (gpu.texture) glDeleteTextures(1, &gpu.texture);
        // Written before the pixels are checked, so that a failure counts as tried; it also drops
        // the name of the texture just deleted.
        gpu = {0, rect.texture.get(), true};
        if (!rect.texture || !rect.texture->valid()) {
            log::error("renderer: overlay texture {} has no valid RGBA pixels", rect.textureId);
            return 0;
        }
        glGenTextures(1, &gpu.texture);
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rect.texture->width, rect.texture->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rect.texture->rgba.data());
        // Overlay images are drawn near their own size: no mipmaps, clamped edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        ++stats.textureUploads;
        return gpu.texture;
    }

    /// In list order; each run of rects with the same texture is one draw.
    void drawOverlay(const std::vector<ScreenRect>& rects, int width, int height) {
        glDisable(GL_DEPTH_TEST);
        glActiveTexture(GL_TEXTURE0);
        std::size_t begin = 0;
        while (begin < rects.size()) {
            const std::uint64_t id = rects[begin].textureId;
            std::size_t end = begin;
            quadScratch.clear();
            // The run ends at the first different id even if the same id returns later, since
            // joining across the gap would change which rect lies on top.
            for (; end < rects.size() && rects[end].textureId == id; ++end) {
                const ScreenRect& r = rects[end];
                const Vec4 color{r.color.r, r.color.g, r.color.b, r.color.a};
                // glm::mix picks min or max for each axis: corner (0, 1) gives (min.x, max.y).
                // Position and uv use the same corner, so the image lines up with the rect.
                for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
                    quadScratch.push_back({Vec3(glm::mix(r.min, r.max, corner), 0),
                                           id ? glm::mix(r.uvMin, r.uvMax, corner) : Vec2(0.5f), color});
            }
            // Id 0 means a plain coloured rect, drawn with the white texel; its uvs all point at
            // the middle of it.
            const GLuint texture = id ? overlayTexture(rects[begin]) : whiteTexture;
            if (texture) {
                glBindTexture(GL_TEXTURE_2D, texture);
                drawQuads(overlayProgram, [&] {
                    // Clip space is 2 units across, so on a target 800 pixels wide one pixel is 2
                    // / 800 = 0.0025.
                    glUniform2f(overlayProgram.uniform("uPixelToClip"), 2.0f / float(width),
                                2.0f / float(height));
                    glUniform1i(overlayProgram.uniform("uTexture"), 0);
                });
            } else {
                // Counts the rects left out, not the one draw they would have shared.
                stats.skippedDraws += static_cast<int>(end - begin);
            }
            begin = end;
        }
        glEnable(GL_DEPTH_TEST);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr has to see the whole type to delete it.
Renderer::~Renderer() = default;

// After a success further calls return at once. Until one succeeds, render draws nothing.
bool Renderer::initialize() {
    return impl_->ready || impl_->initialize();
}

bool Renderer::initialized() const {
    return impl_->ready;
}

void Renderer::render(const DrawList& list, int width, int height) {
    Impl& r = *impl_;
    // Reset before the early return, so lastFrame reports an empty frame when nothing could be
    // drawn.
    r.stats = {};
    if (!r.ready || width <= 0 || height <= 0) return;
    // The frame goes to whichever framebuffer the caller has bound. It is read before any other
    // target is made or used, as both change the binding.
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    if (!list.offscreen.empty()) r.drawOffscreen(list, screen);
    int sceneWidth = width, sceneHeight = height;
    GLuint sceneFramebuffer = 0;
    if (r.quality.drawsSceneApart()) {
        scaledSceneSize(width, height, r.quality.renderScale, sceneWidth, sceneHeight);
        sceneFramebuffer = r.sceneTargetFor(sceneWidth, sceneHeight);
        if (sceneFramebuffer) {
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
        } else {
            // The failed attempt may have changed the binding, so the caller's framebuffer is
            // bound again and the scene goes straight to it at full size.
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
            sceneWidth = width;
            sceneHeight = height;
        }
    }
    r.stats.sceneWidth = sceneWidth;
    r.stats.sceneHeight = sceneHeight;
    // The aspect comes from the real target, not the rounded scene size. 1281 × 721 halved rounds
    // to 641 × 361, whose ratio is slightly different and would distort the stretched picture.
    r.beginView(list.camera, list.lighting, list.clearColor, sceneWidth, sceneHeight,
                float(width) / float(height));
    r.drawMeshes(list.meshes, list.lighting);
    r.drawShadows(list.shadows);
    r.drawBillboards(list.billboards);
    // Compositing comes before the canvases and the overlay, so those are drawn at the target's
    // full size and are not blurred by a scaled scene.
    if (sceneFramebuffer) r.compositeScene(static_cast<GLuint>(screen), width, height);
    if (list.canvas) r.stats.drawCalls += r.canvas.draw(*list.canvas, width, height);
    r.drawOverlay(list.overlay, width, height);
}

const RenderStats& Renderer::lastFrame() const {
    return impl_->stats;
}

// The scale is clamped in the stored copy, so sceneQuality can return another value than the one
// passed in. The next render uses it, and sceneTargetFor remakes the scene's picture if its size
// has changed.
void Renderer::setSceneQuality(const SceneQuality& quality) {
    impl_->quality = quality;
    impl_->quality.renderScale = clampRenderScale(quality.renderScale);
}

const SceneQuality& Renderer::sceneQuality() const {
    return impl_->quality;
}

float clampRenderScale(float requested) {
    // Only NaN differs from itself. std::clamp would hand it on, and a scene size computed from it
    // would be meaningless, so it counts as full size.
    if (!(requested == requested)) return 1;
    return std::clamp(requested, kMinRenderScale, 1.0f);
}

void scaledSceneSize(int width, int height, float scale, int& sceneWidth, int& sceneHeight) {
    scale = clampRenderScale(scale);
    // Each side is rounded on its own and kept at 1 or more: a width of 1 at a clamped scale of
    // 0.4 rounds to 0, and a picture of zero width cannot be drawn into.
    sceneWidth = std::max(1, int(std::lround(float(width) * scale)));
    sceneHeight = std::max(1, int(std::lround(float(height) * scale)));
}

// Frees the upload and forgets the id, refused ones included, so the next draw with it checks and
// uploads its data afresh. An unknown id is ignored.
void Renderer::releaseMesh(std::uint64_t meshId) {
    auto it = impl_->meshes.find(meshId);
    if (it == impl_->meshes.end()) return;
    Impl::freeMesh(it->second);
    impl_->meshes.erase(it);
}

// Covers mesh textures. Overlay textures have their own cache and are freed when their image
// changes or by releaseAll.
void Renderer::releaseTexture(std::uint64_t textureId) {
    auto it = impl_->textures.find(textureId);
    if (it == impl_->textures.end()) return;
    glDeleteTextures(1, &it->second.texture);
    impl_->textures.erase(it);
}

// Empties the caches but keeps the programs, the shared buffers and `ready`, so rendering can go
// on and uploads again whatever is drawn next.
void Renderer::releaseAll() {
    for (auto& [id, mesh] : impl_->meshes)
        Impl::freeMesh(mesh);
    for (auto& [id, texture] : impl_->textures)
        glDeleteTextures(1, &texture.texture);
    impl_->meshes.clear();
    impl_->textures.clear();
    for (auto& [id, texture] : impl_->overlayTextures)
        glDeleteTextures(1, &texture.texture);
    impl_->overlayTextures.clear();
    // Also clears the texture names handed to the canvases, which drawOffscreen fills in again as
    // it redraws the pictures.
    impl_->freeTargets();
    Impl::freeTarget(impl_->sceneTarget);
    Impl::freeTarget(impl_->smoothTarget);
}

// Refused ids stay in the map as markers, so its size would count too many; this counts the meshes
// that were really uploaded.
std::size_t Renderer::cachedMeshCount() const {
    std::size_t count = 0;
    for (const auto& [id, mesh] : impl_->meshes)
        count += mesh.bad ? 0 : 1;
    return count;
}

} // namespace wm::gl
