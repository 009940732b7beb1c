/*
 * Keeps the mesh a renderer draws and a row of material slots. A slot holds a shared material and,
 * once somebody asks for a changeable one, a private copy that takes precedence in drawing.
 * Assigning a new shared material discards that copy.
 */
#include "platform/render/Renderer.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/MeshLibrary.h"
#include "platform/scene/SceneObject.h"

namespace wm {

void Renderer::setPrimitive(PrimitiveType type) {
    mesh_ = primitiveMesh(type);
    // An unknown number leaves the renderer without a mesh and is logged; None clears it silently.
    if (!mesh_ && type != PrimitiveType::None)
        log::error("{}: no built-in mesh {}", object().name(), static_cast<int>(type));
}

void Renderer::setMeshKey(const AssetKey& key) {
    mesh_ = key.empty() ? nullptr : meshByKey(key.key);
}

Bounds Renderer::worldBounds() const {
    if (!mesh_) return {};
    return mesh_->bounds.transformed(transform().localToWorldMatrix());
}

void Renderer::setMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    // Clearing first destroys the private copies, so pointers obtained earlier from material() no
    // longer hold.
    slots_.clear();
    slots_.resize(materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i)
        slots_[i].shared = std::move(materials[i]);
}

void Renderer::setMaterial(std::size_t index, std::shared_ptr<const Material> material) {
    // Writing past the end grows the row: index 3 on a single slot leaves slots 1 and 2 empty.
    if (index >= slots_.size()) slots_.resize(index + 1);
    slots_[index] = Slot{std::move(material), nullptr};
}

void Renderer::setMaterialKeys(const std::vector<AssetKey>& keys) {
    std::vector<std::shared_ptr<const Material>> loaded;
    loaded.reserve(keys.size());
    for (const AssetKey& k : keys) {
        // An empty key still takes its place as null, so later materials keep their index.
        loaded.push_back(k.empty() ? nullptr : AssetDatabase::instance().load<Material>(k.key));
    }
    setMaterials(std::move(loaded));
}

const Material* Renderer::sharedMaterial(std::size_t index) const {
    return index < slots_.size() ? slots_[index].shared.get() : nullptr;
}

Material* Renderer::material(std::size_t index) {
    if (index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    // The copy is made once and later calls return the same one, so edits add up and never reach
    // the shared material.
    if (!s.own && s.shared) {
        s.own = std::make_unique<Material>(*s.shared);
        s.own->name += " (Instance)";
    }
    return s.own.get();
}

const Material* Renderer::drawnMaterial(std::size_t index) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.own ? s.own.get() : s.shared.get();
}

void Renderer::setFloat(const std::string& property, float value) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Going through material() gives every filled slot its own copy, even if the value is
        // unchanged.
        if (Material* m = material(i)) m->setFloat(property, value);
    }
}

std::vector<std::shared_ptr<const Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<const Material>> out;
    out.reserve(slots_.size());
    for (const Slot& s : slots_)
        out.push_back(s.shared);
    return out;
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i)
        out.push_back(material(i));
    return out;
}

} // namespace wm
