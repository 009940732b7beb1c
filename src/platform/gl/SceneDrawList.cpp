/*
 * Turns the loaded scenes into a DrawList once per fill: offscreen pictures first, then the screen
 * camera's meshes, the particle billboards and the characters' ground shadows. Each camera goes
 * through setView, which leaves its frustum planes in shared state, so addRenderer must run after
 * the setView of the camera it draws for. Meshes and textures are converted on first use and
 * cached with ids. A mesh that is freed, replaced or forgotten has its id put on a retired list,
 * which the owner collects with takeRetiredMeshIds to release uploads kept under those ids.
 */
#include "platform/gl/SceneDrawList.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Texture.h"
#include "platform/gl/CameraMath.h"
#include "platform/log/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"
#include "platform/scene/SceneObject.h"
#include "platform/spline/RoadMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

namespace wm::gl {
namespace {

// A material that has a float of this name is drawn fill-only by addRenderer, and not at all while
// the value is 0 or less.
constexpr const char* kControl = "_Control";
/// Fills between sweeps of the cache for freed meshes.
constexpr int kSweepEvery = 60;
/// Rays for a shadow start this far above the character's lowest point.
constexpr float kProbeLift = 0.05f;
// Ground farther down than this is not found, and addShadow then takes the ground to be at height
// 0.
constexpr float kProbeDistance = 100;

/// The six planes (a·x + b·y + c·z + d ≥ 0 inside) of a view-projection with depth −1…1.
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
    // The matrix is indexed column first, so a row is gathered across the four columns. A point is
    // inside when -w ≤ x ≤ w, and likewise for y and z; row3 + row0 and row3 - row0 are the two
    // halves of that test for x. The planes are not normalised, so only the sign of a result means
    // anything, not its size as a distance.
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

/// False only when the box lies wholly outside one plane.
bool touchesView(const std::array<Vec4, 6>& planes, const Bounds& box) {
    for (const Vec4& p : planes) {
        // Of the eight corners this is the one farthest along the plane's inward direction; if
        // even it is outside, the whole box is. A box beyond a frustum corner can still pass all
        // six planes, which costs a needless draw but never drops a visible one.
        const Vec3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                       p.z >= 0 ? box.max.z : box.min.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

// The walk starts at the object itself, so an object counts as within itself.
bool isWithin(const SceneObject& object, const SceneObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->object() == &root) return true;
    return false;
}

bool isCharacter(const SceneObject& object) {
    if (object.compareTag("Player") || object.compareTag("Enemy")) return true;
    const auto* controller = object.getComponent<CharacterController>();
    return controller && controller->enabled();
}

} // namespace

TextureLookup textureFromAssets(const std::string& key) {
    AssetDatabase& assets = AssetDatabase::instance();
    if (!assets.hasKey(key)) {
        log::error("texture {}: the content catalog has no such key; drawn in its colour", key);
        return {};
    }
    const std::shared_ptr<const Texture> texture = assets.load<Texture>(key);
    if (!texture) return {};
    // A texture without an image is a plain colour: it travels as the tint, and addRenderer
    // multiplies it into the material's colour.
    if (texture->image.empty()) return {nullptr, texture->color};
    const std::filesystem::path file = assets.contentRoot() / texture->image;
    // A missing or broken image is reported (naming the file) by readPng; the colour stays.
    std::optional<Image> image = readPng(file.string());
    if (!image) return {};
    return {std::make_shared<const Image>(std::move(*image)), {1, 1, 1, 1}};
}

MeshData toMeshData(const Mesh& mesh) {
    MeshData data;
    data.positions = mesh.vertices;
    // Normals and UVs are copied only when there is one per vertex; otherwise they stay empty, so
    // the arrays handed on never disagree in length with the positions.
    if (mesh.normals.size() == mesh.vertices.size()) data.normals = mesh.normals;
    if (mesh.uvs.size() == mesh.vertices.size()) data.uvs = mesh.uvs;
    data.indices = mesh.indices;
    return data;
}

// Finds or makes the converted copy of a mesh. Entries are keyed by address, which proves nothing
// once a mesh is freed, so the stored source must still lock to this very mesh and the counts must
// match. A stale entry is retired and replaced under a fresh id, because uploads are cached by id
// and the old id would go on showing the old data.
const SceneDrawList::CachedMesh* SceneDrawList::cached(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        CachedMesh& entry = it->second;
        // The same address may now hold another mesh, or the mesh may have been rebuilt in place.
        if (entry.source.lock() == mesh && entry.vertexCount == mesh->vertices.size() &&
            entry.indexCount == mesh->indices.size())
            return &entry;
        retired_.push_back(entry.id);
        meshes_.erase(it);
    }
    CachedMesh entry;
    entry.source = mesh;
    entry.id = nextId_++;
    entry.vertexCount = mesh->vertices.size();
    entry.indexCount = mesh->indices.size();
    entry.data = std::make_shared<const MeshData>(toMeshData(*mesh));
    ++stats_.meshConversions;
    return &meshes_.emplace(mesh.get(), std::move(entry)).first->second;
}

// Failed lookups are cached too, so a missing key is asked for, and reported, just once. An id is
// spent only when there is an image; a plain colour needs no upload.
const SceneDrawList::CachedTexture& SceneDrawList::texture(const std::string& key) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    CachedTexture entry;
    if (textureSource) entry.lookup = textureSource(key);
    if (entry.lookup.image) entry.id = nextTextureId_++;
    return textures_.emplace(key, std::move(entry)).first->second;
}

const std::shared_ptr<const Mesh>& SceneDrawList::detailFor(const std::shared_ptr<const Mesh>& mesh,
                                                            const Bounds& box) const {
    static const std::shared_ptr<const Mesh> sphere = primitiveMesh(PrimitiveType::Sphere);
    static const std::shared_ptr<const Mesh> capsule = primitiveMesh(PrimitiveType::Capsule);
    static const std::array<std::shared_ptr<const Mesh>, 2> spheres = {
        coarserPrimitiveMesh(PrimitiveType::Sphere, 1), coarserPrimitiveMesh(PrimitiveType::Sphere, 2)};
    static const std::array<std::shared_ptr<const Mesh>, 2> capsules = {
        coarserPrimitiveMesh(PrimitiveType::Capsule, 1), coarserPrimitiveMesh(PrimitiveType::Capsule, 2)};
    if (pixelsPerSlope_ <= 0 || box.empty || (mesh != sphere && mesh != capsule)) return mesh;
    // The round part's radius: half the box's narrowest side (a capsule's width).
    const Vec3 size = box.max - box.min;
    const float radius = 0.5f * std::min({size.x, size.y, size.z});
    // Depth is measured along the view direction to the nearest part of the round shape. At or
    // behind the eye the division below would be meaningless, so full detail is kept.
    const float depth = glm::dot((box.min + box.max) * 0.5f - eye_, forward_) - radius;
    if (depth <= kEpsilon) return mesh;
    // For example, a view 1080 pixels high with a 90 degree field gives pixelsPerSlope_ = 540; a
    // radius of 0.5 at depth 10 then covers 0.5 / 10 × 540 = 27 pixels.
    const float pixels = radius / depth * pixelsPerSlope_;
    if (pixels >= kFineRadiusPixels) return mesh;
    const std::size_t level = pixels < kCoarseRadiusPixels ? 1 : 0;
    return mesh == sphere ? spheres[level] : capsules[level];
}

// Appends one draw per visible material of the renderer. The cheap rejections come first, so a
// mesh that is empty, has no material or is out of view is never converted. Only the screen pass
// (screen true) may swap in coarser meshes.
void SceneDrawList::addRenderer(Renderer& renderer, std::vector<MeshDraw>& out, bool screen) {
    const std::shared_ptr<const Mesh>& shape = renderer.mesh();
    if (shape->vertices.empty() || shape->indices.empty()) return;
    bool anyMaterial = false;
    for (std::size_t i = 0; i < renderer.materialCount() && !anyMaterial; ++i)
        anyMaterial = renderer.drawnMaterial(i) != nullptr;
    if (!anyMaterial) return;
    const Mat4 world = renderer.transform().localToWorldMatrix();
    const bool coarser = screen && pixelsPerSlope_ > 0;
    const Bounds box = frustumCulling || coarser ? shape->bounds.transformed(world) : Bounds{};
    // An empty box says nothing about where the mesh is, so such a mesh is drawn rather than
    // culled.
    if (frustumCulling && !box.empty && !touchesView(viewPlanes_, box)) {
        ++stats_.culledRenderers;
        return;
    }
    const std::shared_ptr<const Mesh>& mesh = coarser ? detailFor(shape, box) : shape;
    const CachedMesh* entry = cached(mesh);
    LaneMarkings lanes;
    if (roadMarkings.lanes > 0) {
        const RoadMesh* road = renderer.object().getComponent<RoadMesh>();
        if (road && road->mesh() == shape && road->settings.width > 0 && road->settings.uvLength > 0) {
            const float across = road->settings.width, along = road->settings.uvLength;
            lanes = roadMarkings;
            lanes.lineWidth /= across;
            lanes.edgeInset /= across;
            lanes.dashLength /= along;
            lanes.gapLength /= along;
        }
    }
    for (std::size_t i = 0; i < renderer.materialCount(); ++i) {
        const Material* material = renderer.drawnMaterial(i);
        if (!material) continue;
        MeshDraw draw;
        draw.meshId = entry->id;
        draw.mesh = entry->data;
        draw.world = world;
        draw.color = material->color;
        draw.lanes = lanes;
        if (auto slot = material->textures.find(kMainTexture); slot != material->textures.end()) {
            const CachedTexture& tex = texture(slot->second);
            draw.textureId = tex.id;
            draw.texture = tex.lookup.image;
            const Color& t = tex.lookup.tint;
            draw.color = {draw.color.r * t.r, draw.color.g * t.g, draw.color.b * t.b, draw.color.a * t.a};
        }
        if (material->hasFloat(kControl)) {
            draw.control = material->getFloat(kControl);
            if (draw.control <= 0) continue;
            // The skin colour is the material's own, without the texture tint that draw.color
            // already carries.
            draw.skinColor = material->color;
            draw.fillOnly = true;
        }
        // Wholly see-through (a skin shell before its element is put on) shows nothing.
        if (draw.color.a <= 0) continue;
        out.push_back(std::move(draw));
    }
}

// Drops a round shadow on the ground under a character. The foot is the transform's position, or
// the bottom of the controller when one is enabled: a centre at y 1 and a height of 2 at scale 1
// put it at y 0.
void SceneDrawList::addShadow(Engine& engine, SceneObject& character, DrawList& list) {
    const Transform& transform = character.transform();
    Vec3 foot = transform.position();
    float radius = shadowRadius;
    const Vec3 scale = glm::abs(transform.lossyScale());
    if (const auto* controller = character.getComponent<CharacterController>();
        controller && controller->enabled()) {
        const Vec3 centre = transform.transformPoint(controller->center());
        foot = centre - Vec3(0, controller->height() * 0.5f * scale.y, 0);
        radius = std::max(radius, controller->radius() * std::max(scale.x, scale.z) * 1.3f);
    }
    // The first collider below that is not the character's own.
    float groundY = 0;
    Vec3 origin = foot + Vec3(0, kProbeLift, 0);
    // At most four rays are cast, since a character may carry several colliders of its own. If
    // none reaches other ground, groundY stays 0.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const auto hit = Physics::raycast(engine, origin, -kUp, kProbeDistance);
        if (!hit) break;
        if (hit->collider && isWithin(hit->collider->object(), character)) {
            // Restart just below the surface that was hit, so the next ray does not begin on it.
            origin = hit->point - Vec3(0, 0.01f, 0);
            continue;
        }
        groundY = hit->point.y;
        break;
    }
    const float height = std::max(foot.y - groundY, 0.0f);
    // With a fade height of 2, a character 1 above the ground gets fade 0.5: opacity is halved and
    // the radius is scaled by 0.85. The floor of 0.3 keeps a faint shadow however high the
    // character is.
    const float fade = shadowFadeHeight > 0 ? std::clamp(1.0f - height / shadowFadeHeight, 0.3f, 1.0f) : 1.0f;
    list.shadows.push_back({{foot.x, groundY, foot.z}, radius * (0.7f + 0.3f * fade), shadowOpacity * fade});
}

// Walks the hierarchy and stops at the first character on each branch, so a tagged or controlled
// child of a character adds no second shadow. An inactive, dying or offscreen-layer object hides
// its whole subtree, whatever layers the children are on.
void SceneDrawList::addShadows(Engine& engine, SceneObject& object, DrawList& list) {
    if (!object.activeInHierarchy() || object.destroyQueued()) return;
    if (LayerTable::contains(offscreenLayers_, object.layer())) return;
    if (isCharacter(object)) {
        addShadow(engine, object, list);
        return;
    }
    for (Transform* child : object.transform().children())
        addShadows(engine, child->object(), list);
}

void SceneDrawList::fill(Engine& engine, float targetAspect, DrawList& list) {
    stats_ = {};
    list.clear();
    list.clearColor = skyColor;
    list.lighting = lighting;
    list.camera = CameraView{};

    cameraScratch_.clear();
    engine.findAll(cameraScratch_);
    Camera* camera = nullptr;
    offscreenLayers_ = 0;
    pixelsPerSlope_ = 0;
    // Cameras with a texture target claim their layers, which the screen pass and the shadows then
    // leave out. Among the others the greatest depth wins, and on a tie the later one found.
    for (Camera* c : cameraScratch_) {
        if (c->rendersToTexture())
            offscreenLayers_ |= c->cullingMask;
        else if (!camera || c->depth >= camera->depth)
            camera = c;
    }
    rendererScratch_.clear();
    engine.findAll(rendererScratch_);
    for (Camera* c : cameraScratch_) {
        if (!c->rendersToTexture()) continue;
        OffscreenView& picture = list.offscreen.emplace_back();
        picture.target = c->targetTexture();
        picture.width = c->targetWidth;
        picture.height = c->targetHeight;
        setView(*c, float(c->targetWidth) / float(c->targetHeight), picture.camera);
        for (Renderer* renderer : rendererScratch_)
            if (renderer->isVisible() && LayerTable::contains(c->cullingMask, renderer->object().layer()))
                addRenderer(*renderer, picture.meshes, false);
    }
    // Without a screen camera the offscreen pictures are still delivered, and the sweep still runs
    // so that freed meshes get retired.
    if (!camera) {
        sweep();
        return;
    }
    stats_.hasCamera = true;
    // This must come before setView, which reads a screen camera's aspect from the camera itself.
    if (targetAspect > 0) camera->aspect = targetAspect;
    setView(*camera, targetAspect, list.camera);
    eye_ = list.camera.position;
    // Normalising the rotation keeps this vector at unit length, which the depth in detailFor
    // relies on.
    forward_ = glm::normalize(list.camera.rotation) * kForward;
    // A radius r at depth d spans r / d / tan(fov / 2) of half the view's height.
    pixelsPerSlope_ = detailPixelHeight > 0
                          ? 0.5f * detailPixelHeight / std::tan(0.5f * list.camera.fieldOfView * kDeg2Rad)
                          : 0;
    for (Renderer* renderer : rendererScratch_) {
        const int layer = renderer->object().layer();
        if (renderer->isVisible() && LayerTable::contains(camera->cullingMask, layer) &&
            !LayerTable::contains(offscreenLayers_, layer))
            addRenderer(*renderer, list.meshes, true);
    }

    particleScratch_.clear();
    engine.findAll(particleScratch_);
    for (ParticleSystem* system : particleScratch_) {
        if (system->particles().empty()) continue;
        // Particle positions are in the system's simulation space; the w of 1 below makes the
        // matrix's translation apply to them.
        const Mat4 toWorld = system->simulationToWorld();
        for (const Particle& p : system->particles())
            list.billboards.push_back({Vec3(toWorld * Vec4(p.position, 1.0f)), p.size, p.color});
    }

    for (Scene* scene : engine.loadedScenes())
        for (SceneObject* root : scene->roots())
            addShadows(engine, *root, list);
    sweep();
}

// Besides filling the view, this replaces viewPlanes_, so culling follows whichever camera was set
// last.
void SceneDrawList::setView(const Camera& camera, float aspect, CameraView& view) {
    view.position = camera.position();
    view.rotation = camera.rotation();
    view.fieldOfView = camera.fieldOfView;
    view.nearPlane = camera.nearClipPlane;
    view.farPlane = camera.farClipPlane;
    view.aspect = camera.rendersToTexture() ? aspect : camera.aspect;
    viewPlanes_ = frustumPlanes(projectionMatrix(view, aspect) * viewMatrix(view));
}

// Runs once per fill but looks through the cache only on every 60th call, so a freed mesh's id may
// wait that long before it is retired.
void SceneDrawList::sweep() {
    if (++framesSinceSweep_ < kSweepEvery) return;
    framesSinceSweep_ = 0;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            retired_.push_back(it->second.id);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Hands over the list and leaves it empty, so each retired entry is reported once.
std::vector<std::uint64_t> SceneDrawList::takeRetiredMeshIds() {
    return std::exchange(retired_, {});
}

// Retires every cached mesh. The id counter is not reset, so meshes converted again later get new
// ids that cannot clash with the retired ones.
void SceneDrawList::forgetMeshes() {
    for (const auto& [mesh, entry] : meshes_)
        retired_.push_back(entry.id);
    meshes_.clear();
}

} // namespace wm::gl
