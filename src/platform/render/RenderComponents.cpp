/*
 * Ties the settings of the render components to the names under which content gives them. Plain
 * values are bound straight to a member; where a value must be looked up or has a consequence, a
 * small function takes it and calls the component instead. Both mesh renderer types get their
 * common fields from one shared list, so a name added there appears on both. The public function
 * at the end runs every registration on the registry it is given.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/ComponentRegistry.h"

namespace wm {
namespace {

/// The fields every renderer shares.
template <class T> void rendererFields(ComponentTypeBuilder<T> builder) {
    // "mesh" and "primitive" both set the renderer's one mesh pointer, so when content gives both,
    // the one applied last wins.
    builder.template field<bool>("castShadows", &T::castShadows)
        .template field<bool>("receiveShadows", &T::receiveShadows)
        .template property<AssetKey>("mesh", [](T& r, AssetKey key) { r.setMeshKey(key); })
        .template property<int>("primitive",
                                [](T& r, int type) { r.setPrimitive(static_cast<PrimitiveType>(type)); })
        .template property<std::vector<AssetKey>>(
            "materials", [](T& r, std::vector<AssetKey> keys) { r.setMaterialKeys(keys); });
}

void registerParticleSystem(ComponentRegistry& registry) {
    using P = ParticleSystem;
    // Entries of "bursts" are read by the codec declared in ParticleSystem.h, which is why that
    // header has to be included here.
    registry.add<P>("ParticleSystem")
        .field("duration", &P::duration)
        .field("looping", &P::looping)
        .field("playOnAwake", &P::playOnAwake)
        .template property<int>("maxParticles",
                                [](P& p, int count) {
                                    // The stored number stays as given, while the reserve and the
                                    // emission each apply the hard limit: 20000 is kept as 20000,
                                    // but room is made for 10000 and emission stops there.
                                    p.maxParticles = count;
                                    p.reserveParticles();
                                })
        .field("worldSpace", &P::worldSpace)
        .field("startLifetime", &P::startLifetime)
        .field("startSpeed", &P::startSpeed)
        .field("startSize", &P::startSize)
        .field("startColor", &P::startColor)
        .field("gravityModifier", &P::gravityModifier)
        .field("rateOverTime", &P::rateOverTime)
        .field("bursts", &P::bursts)
        .field("shapeRadius", &P::shapeRadius)
        .field("coneAngle", &P::coneAngle)
        .field("colorOverLifetime", &P::colorOverLifetime)
        .field("sizeOverLifetime", &P::sizeOverLifetime)
        .field("randomSeed", &P::randomSeed)
        .field("autoRandomSeed", &P::autoRandomSeed);
}

void registerCameras(ComponentRegistry& registry) {
    // These are direct bindings, so loading a value runs no code of the component; one that needs
    // a follow-up has to be a property, as maxParticles is.
    registry.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("targetWidth", &Camera::targetWidth)
        .field("targetHeight", &Camera::targetHeight);
    using V = VirtualCamera;
    registry.add<V>("VirtualCamera")
        .field("follow", &V::follow)
        .field("lookAt", &V::lookAt)
        .field("followOffset", &V::followOffset)
        .field("aimOffset", &V::aimOffset)
        .field("followSpace", &V::followSpace)
        .field("fieldOfView", &V::fieldOfView)
        .field("followDamping", &V::followDamping)
        .field("aimDamping", &V::aimDamping)
        .field("priority", &V::priority)
        .field("camera", &V::camera);
}

} // namespace

void registerRenderComponents(ComponentRegistry& registry) {
    rendererFields(registry.add<MeshRenderer>("MeshRenderer"));
    // rendererFields returns nothing, so the builder is kept in a variable to add the bone fields
    // afterwards. It is also passed by value, so this relies on a copy still adding to the same
    // registered type.
    auto skinned = registry.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    rendererFields(skinned);
    skinned.field("rootBone", &SkinnedMeshRenderer::rootBone).field("bones", &SkinnedMeshRenderer::bones);
    registerParticleSystem(registry);
    registerCameras(registry);
}

} // namespace wm
