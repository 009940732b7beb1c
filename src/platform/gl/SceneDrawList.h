#pragma once
/// SceneDrawList: turns an engine's loaded scenes into the renderer's DrawList each frame.
///
/// What is drawn:
/// - the view of the active Camera with the highest depth (the later one on a tie); its aspect
///   is set from the target. Without a camera only the sky is drawn.
/// - every visible MeshRenderer and SkinnedMeshRenderer (enabled, on an active object, with a
///   mesh) whose world bounds touch the view. Each material slot draws the whole mesh once
///   (meshes have no sub-meshes); empty slots draw nothing. A plain material draws the mesh in
///   its colour. A material with the float "_Control" is an element skin laid over the body:
///   it draws only the part of the mesh below the fill (control = that float, skinColor = its
///   colour), so nothing at all at 0 and the whole mesh at 1.1. A body with a skin is thus a
///   renderer with a plain material under the skin one, or two renderers on the same mesh.
///   A material of alpha 0 draws nothing.
///   A material's "_MainTex" texture key is looked up through `textureSource` (by default the
///   keyed Texture assets of the content: their image file, or their flat colour multiplied
///   into the material's); each key is looked up once and cached, a key that fails draws the
///   colour alone.
/// - lane markings (`roadMarkings`) on the meshes roads built (RoadMesh).
/// - the live particles of every active ParticleSystem as billboards.
/// - a blob shadow under each character: an active object that carries an enabled
///   CharacterController or is tagged "Player" or "Enemy" (one shadow per such object; its
///   descendants add none). It lies on the first collider below the character, not the
///   character's own, else at y = 0, and fades with the height above it.
/// - lighting and sky from `lighting` and `skyColor` (a bright clear sky by default, the fog
///   fading into it toward the horizon).
/// - for each active camera with a target size (Camera::rendersToTexture), an offscreen view
///   of the renderers on its layers; those layers are left out of the screen's view (and of the
///   shadows), and such cameras never become the screen's camera. The screen's camera draws
///   only the layers of its own culling mask.
/// The overlay is left empty for the caller to fill.
///
/// wm::Mesh data is converted once per mesh and cached by identity (the shared mesh object);
/// a mesh whose vertex or index count changed is converted again under a new id. Ids of meshes
/// that were freed are handed back by takeRetiredMeshIds so the renderer can drop their uploads.

#include "platform/gl/DrawList.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace wm {
class Camera;
class Engine;
class ParticleSystem;
class Renderer;
class SceneObject;
struct Bounds;
struct Material;
struct Mesh;
} // namespace wm

namespace wm::gl {

/// What the last fill found.
struct SceneDrawStats {
    bool hasCamera = false;
    /// Visible renderers left out because their bounds were outside the view.
    int culledRenderers = 0;
    /// Meshes converted during this fill (0 once every mesh is cached).
    int meshConversions = 0;
};

/// What a texture key stands for: an image, or a flat colour (image null) multiplied into the
/// material's colour. Both empty when the key cannot be used.
struct TextureLookup {
    std::shared_ptr<const Image> image;
    Color tint{1, 1, 1, 1};
};
using TextureSource = std::function<TextureLookup(const std::string& key)>;

/// Texture keys resolved through the global asset database: a Texture asset's image file read
/// from the content folder, or its flat colour when it names no image.
TextureLookup textureFromAssets(const std::string& key);

class SceneDrawList {
public:
    /// The material texture slot drawn.
    static constexpr const char* kMainTexture = "_MainTex";

    Lighting lighting;
    Color skyColor{0.72f, 0.85f, 0.96f, 1};
    /// Base radius and opacity of a character's shadow (the radius grows with a controller's).
    float shadowRadius = 0.5f;
    float shadowOpacity = 0.4f;
    /// Metres above the ground at which a shadow has faded to its weakest.
    float shadowFadeHeight = 6;
    /// Lines painted on every road: a renderer on an object whose RoadMesh built its mesh. In
    /// metres across and along the road (turned into the road's u and v per road); lanes 0
    /// paints none.
    LaneMarkings roadMarkings{2, 0.14f, 0.22f, 2.5f, 2.5f, {0.95f, 0.95f, 0.92f, 1}};
    /// Leave out renderers whose world bounds lie outside the view.
    bool frustumCulling = true;
    /// The height in pixels the screen's view is drawn at. Above 0, the shared sphere and
    /// capsule are drawn with fewer triangles where they look small: half the segments under
    /// kFineRadiusPixels of projected radius, a third under kCoarseRadiusPixels (each keeps
    /// its outline within about half a pixel). 0 draws every mesh as it is; pictures of
    /// offscreen cameras always are.
    float detailPixelHeight = 0;
    static constexpr float kFineRadiusPixels = 15;
    static constexpr float kCoarseRadiusPixels = 6;
    TextureSource textureSource = textureFromAssets;

    /// Clears `list` and fills it from every loaded scene of `engine` for a target of
    /// `targetAspect` (width / height).
    void fill(Engine& engine, float targetAspect, DrawList& list);

    const SceneDrawStats& lastFill() const { return stats_; }
    std::size_t cachedMeshCount() const { return meshes_.size(); }
    /// Ids of cached meshes whose wm::Mesh has been freed or changed since the last call.
    std::vector<std::uint64_t> takeRetiredMeshIds();
    /// Drops the cache (every id is retired).
    void forgetMeshes();

private:
    struct CachedMesh {
        std::weak_ptr<const Mesh> source;
        std::uint64_t id = 0;
        std::size_t vertexCount = 0, indexCount = 0;
        std::shared_ptr<const MeshData> data;
    };

    struct CachedTexture {
        std::uint64_t id = 0;
        TextureLookup lookup;
    };

    const CachedMesh* cached(const std::shared_ptr<const Mesh>& mesh);
    const CachedTexture& texture(const std::string& key);
    /// `screen`: drawn into the screen's view, where small round meshes may be drawn coarser.
    void addRenderer(Renderer& renderer, std::vector<MeshDraw>& out, bool screen);
    /// The mesh to draw for `mesh` whose world bounds are `box` in the screen's view.
    const std::shared_ptr<const Mesh>& detailFor(const std::shared_ptr<const Mesh>& mesh,
                                                 const Bounds& box) const;
    /// Sets the view planes for `view` drawn at `aspect`.
    void setView(const Camera& camera, float aspect, CameraView& view);
    void addShadows(Engine& engine, SceneObject& object, DrawList& list);
    void addShadow(Engine& engine, SceneObject& object, DrawList& list);
    void sweep();

    std::unordered_map<const Mesh*, CachedMesh> meshes_;
    std::vector<std::uint64_t> retired_;
    std::unordered_map<std::string, CachedTexture> textures_;
    std::uint64_t nextTextureId_ = 1;
    std::uint64_t nextId_ = 1;
    int framesSinceSweep_ = 0;
    SceneDrawStats stats_;
    /// The view's planes (a·x + b·y + c·z + d ≥ 0 inside) for this fill.
    std::array<Vec4, 6> viewPlanes_{};
    /// The screen camera's position, forward and pixels per unit of radius over depth.
    Vec3 eye_{0}, forward_{0, 0, 1};
    float pixelsPerSlope_ = 0;
    std::vector<Renderer*> rendererScratch_;
    /// The layers drawn into pictures this fill.
    std::uint32_t offscreenLayers_ = 0;
    std::vector<Camera*> cameraScratch_;
    std::vector<ParticleSystem*> particleScratch_;
};

/// The renderer's form of a mesh (positions, normals and uvs; triangles as they are).
MeshData toMeshData(const Mesh& mesh);

} // namespace wm::gl
