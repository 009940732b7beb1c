#pragma once
/// PrefabInstantiator: turns a prefab document into scene objects. Components are created by
/// registered type name and their fields set by name; object references (paths inside the
/// prefab) are resolved once the whole tree exists; nested prefab instances are built from
/// their own documents. Everything happens inside one engine batch, so awake runs after every
/// field and reference is set. Each problem names the file and the JSON path, e.g.
///     assets/levels/Level_1.prefab.json: /children/3/components/0 (BoxColliderr): unknown component type

#include <string>

namespace wm {

class AssetDatabase;
class ComponentRegistry;
class ContentReport;
class Engine;
class LayerTable;
class Prefab;
class SceneObject;

/// Where one instance goes and what it is called.
struct InstantiateOptions {
    /// nullptr: a root object of the engine's active scene; otherwise a child of this object,
    /// the prefab's root pose taken as local to it.
    SceneObject* parent = nullptr;
    /// "" keeps the name the prefab gives its root.
    std::string name;
};

class PrefabInstantiator {
public:
    PrefabInstantiator(Engine& engine, AssetDatabase& assets, const ComponentRegistry& registry,
                       const LayerTable& layers);

    /// Builds one instance. On any problem (recorded in `report`) the partial tree is destroyed
    /// before anything of it awakens, and the result is nullptr.
    SceneObject* instantiate(const Prefab& prefab, const InstantiateOptions& options, ContentReport& report);
    /// Builds the root objects of a scene document into the engine's active scene; false (and
    /// nothing kept) on any problem. A single-root prefab makes a scene of one root.
    bool buildScene(const Prefab& scene, ContentReport& report);

private:
    Engine& engine_;
    AssetDatabase& assets_;
    const ComponentRegistry& registry_;
    const LayerTable& layers_;
};

} // namespace wm
