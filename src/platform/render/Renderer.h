#pragma once
/// Renderer: what a drawn object shows — a mesh and its materials. Data only; the GL
/// backend draws every visible renderer.

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

#include <memory>
#include <vector>

namespace wm {

/// One material slot per sub-mesh. A slot holds the material as loaded (shared by every
/// renderer that names the same key) and, once this renderer changes it, its own copy:
/// material(i) makes that copy, so setting "_Control" on one renderer never shows on another.
class Renderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    /// The visibility switch is the component's enabled switch; drawn only while the object
    /// is active too and there is a mesh.
    bool isVisible() const { return isActiveAndEnabled() && mesh_ != nullptr; }

    // Mesh.
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    /// A built-in shape (None clears the mesh).
    void setPrimitive(PrimitiveType type);
    /// A mesh by key (a built-in shape's name or a catalog key, see meshByKey); an unknown or
    /// bad key logs an error and clears the mesh.
    void setMeshKey(const AssetKey& key);
    /// The mesh's bounds carried into the world by this object's pose (empty without a mesh).
    Bounds worldBounds() const;

    // Materials.
    std::size_t materialCount() const { return slots_.size(); }
    /// Replaces every slot; empty entries are allowed (the slot draws nothing).
    void setMaterials(std::vector<std::shared_ptr<const Material>> materials);
    void setMaterial(std::size_t index, std::shared_ptr<const Material> material);
    /// Loads each key from the asset database; a key that fails leaves its slot empty.
    void setMaterialKeys(const std::vector<AssetKey>& keys);
    /// The slot's material as loaded; nullptr when empty or out of range.
    const Material* sharedMaterial(std::size_t index) const;
    /// This renderer's own copy of the slot's material, made on first use; nullptr when empty.
    Material* material(std::size_t index);
    /// What the backend draws in the slot: the copy if there is one, else the shared material.
    const Material* drawnMaterial(std::size_t index) const;
    /// Sets a float property on every material of this renderer (empty slots are skipped).
    void setFloat(const std::string& property, float value);

    /// Every slot's material as loaded, in slot order (empty slots as nullptr).
    std::vector<std::shared_ptr<const Material>> sharedMaterials() const;
    /// Replaces every slot, like setMaterials: a new array as long as the old one with some
    /// entries left empty is how a skin is swapped.
    void setSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
        setMaterials(std::move(materials));
    }
    /// This renderer's own copy of every slot (made where missing), nullptr for empty slots.
    std::vector<Material*> materials();

private:
    struct Slot {
        std::shared_ptr<const Material> shared;
        std::unique_ptr<Material> own;
    };
    std::shared_ptr<const Mesh> mesh_;
    std::vector<Slot> slots_;
};

} // namespace wm
