#pragma once
/// AssetLoader: the game's loader of keyed assets — load by key and wait, instantiate prefabs
/// under the active scene or a parent, release instances, and load scenes built from keyed
/// scene prefabs. Broken prefabs are logged problem by problem (file and JSON path) and give
/// nullptr; a key the catalog lacks gives nullptr silently, for the caller to report.

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetValidator.h"
#include "platform/assets/LoadHandle.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/PrefabInstantiator.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/assets/Texture.h"
#include "platform/render/Material.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace wm {

class ComponentRegistry;
class Engine;
class LayerTable;

class AssetLoader {
public:
    AssetLoader(AssetDatabase& assets, const ComponentRegistry& registry, const LayerTable& layers);

    /// The loader the game uses: the global database, component registry and layer names.
    static AssetLoader& instance();
    AssetDatabase& assets() { return assets_; }

    /// Requests a keyed asset of type T (T::fromJson; Sprite for "Atlas[sprite]" keys).
    template <class T> LoadHandle<T> load(std::string_view key) {
        if constexpr (std::is_same_v<T, Sprite>) {
            return LoadHandle<T>(std::string(key), assets_.loadSprite(key));
        } else {
            const std::optional<std::string> file = assets_.fileFor(key);
            if (!file) return LoadHandle<T>(std::string(key), nullptr);
            if (!holds<T>(AssetValidator::kindOf(*file))) {
                reportWrongKind(key, *file);
                return LoadHandle<T>(std::string(key), nullptr);
            }
            return LoadHandle<T>(std::string(key), assets_.load<T>(key));
        }
    }

    /// A new instance of a prefab; nullptr (problems logged) when it cannot be built.
    SceneObject* instantiate(Engine& engine, const Prefab& prefab, const InstantiateOptions& options = {});
    /// Loads the prefab with this key and instantiates it; nullptr when either step fails.
    SceneObject* instantiate(Engine& engine, std::string_view key, const InstantiateOptions& options = {});
    /// Hands an instance back: forgets it and destroys it (at the end of the frame). False, and
    /// nothing destroyed, for an object this loader did not instantiate or already released.
    bool releaseInstance(SceneObject& instance);
    /// Whether this object is a live instance made by this loader.
    bool isInstance(const SceneObject& object) const;
    /// Live instances of one key.
    int instanceCount(std::string_view key) const;

    /// Builds the scene prefab with this key into the engine's active scene; false, logged, when
    /// the key is missing or the scene broken.
    bool buildScene(Engine& engine, std::string_view key);
    /// Registers every scene of the catalog (files named *.scene.json) with the engine under its
    /// key, so `engine.loadScene(key)` builds it; returns how many were registered.
    int registerScenes(Engine& engine);
    /// Lets `engine.loadScene(name)` build any scene no builder was registered for from the
    /// scene prefab keyed by that name.
    void installSceneFallback(Engine& engine);
    /// Replaces every loaded scene with the keyed scene on a later frame; `onLoaded` runs once it
    /// is active (a load that fails is logged and reports nothing).
    void loadScene(Engine& engine, std::string name,
                   std::function<void(const SceneLoadHandle&)> onLoaded = {});

private:
    /// Whether a file of this kind can be read as T (files named without a kind may hold any).
    template <class T> static bool holds(AssetKind kind) {
        if (kind == AssetKind::Other) return true;
        if constexpr (std::is_same_v<T, Prefab>) return kind == AssetKind::Prefab || kind == AssetKind::Scene;
        if constexpr (std::is_same_v<T, Material>) return kind == AssetKind::Material;
        if constexpr (std::is_same_v<T, SpriteAtlas>) return kind == AssetKind::SpriteAtlas;
        if constexpr (std::is_same_v<T, Texture>) return kind == AssetKind::Texture;
        return true;
    }
    static void reportWrongKind(std::string_view key, const std::string& file);

    struct Instance {
        Ref<SceneObject> object;
        std::string key;
    };
    void forgetDeadInstances();

    AssetDatabase& assets_;
    const ComponentRegistry& registry_;
    const LayerTable& layers_;
    std::vector<Instance> instances_;
};

} // namespace wm
