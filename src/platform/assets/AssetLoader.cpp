/*
 * Turns catalog keys into live objects and scenes. A key goes through load<Prefab>, the prefab
 * through a PrefabInstantiator made for that one call, and the problems gathered in a local
 * ContentReport are logged once the build returns. What instantiate builds is remembered in
 * instances_, which the release and query methods consult; buildScene enters nothing there. The
 * callbacks handed to the engine hold this loader by pointer, so it must outlive their use.
 */
#include "platform/assets/AssetLoader.h"

#include "platform/assets/AssetValidator.h"
#include "platform/assets/ContentReport.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"

#include <algorithm>

namespace wm {
namespace {
// The text goes in as an argument, not as the format string, so braces quoted from JSON print as
// they are.
void logProblems(const ContentReport& report) {
    for (const std::string& p : report.problems())
        log::error("{}", p);
}
} // namespace

void AssetLoader::reportWrongKind(std::string_view key, const std::string& file) {
    log::error("{}: asset \"{}\" is not of the kind asked for", file, key);
}

AssetLoader::AssetLoader(AssetDatabase& assets, const ComponentRegistry& registry, const LayerTable& layers)
    : assets_(assets), registry_(registry), layers_(layers) {}

AssetLoader& AssetLoader::instance() {
    static AssetLoader loader(AssetDatabase::instance(), ComponentRegistry::global(), LayerTable::global());
    return loader;
}

SceneObject* AssetLoader::instantiate(Engine& engine, const Prefab& prefab,
                                      const InstantiateOptions& options) {
    ContentReport report;
    SceneObject* instance =
        PrefabInstantiator(engine, assets_, registry_, layers_).instantiate(prefab, options, report);
    // Logged before the null test, so a build that fails still tells why.
    logProblems(report);
    if (!instance) return nullptr;
    // Objects can die without releaseInstance; their entries are dropped here, before the list
    // grows. Between calls dead entries may remain, so the queries test alive() themselves.
    forgetDeadInstances();
    instances_.push_back({Ref<SceneObject>(instance), prefab.key()});
    return instance;
}

SceneObject* AssetLoader::instantiate(Engine& engine, std::string_view key,
                                      const InstantiateOptions& options) {
    const std::shared_ptr<const Prefab> prefab = load<Prefab>(key).waitForCompletion();
    return prefab ? instantiate(engine, *prefab, options) : nullptr;
}

bool AssetLoader::releaseInstance(SceneObject& instance) {
    const Ref<SceneObject> ref(instance);
    auto it = std::find_if(instances_.begin(), instances_.end(),
                           [&](const Instance& i) { return i.object == ref; });
    if (it == instances_.end()) return false;
    // Erased before the destroy call: the object lives on until the end of the frame, and a second
    // release in that time must find no entry and return false.
    instances_.erase(it);
    instance.engine().destroy(instance);
    return true;
}

bool AssetLoader::isInstance(const SceneObject& object) const {
    const Ref<SceneObject> ref(const_cast<SceneObject*>(&object));
    return std::any_of(instances_.begin(), instances_.end(),
                       [&](const Instance& i) { return i.object == ref && i.object.alive(); });
}

int AssetLoader::instanceCount(std::string_view key) const {
    return static_cast<int>(std::count_if(instances_.begin(), instances_.end(), [&](const Instance& i) {
        // An object queued for destruction is still alive but no longer counts. With three
        // instances and one queued this gives 2, while isInstance still accepts all three.
        return i.key == key && i.object.alive() && !i.object->destroyQueued();
    }));
}

void AssetLoader::forgetDeadInstances() {
    std::erase_if(instances_, [](const Instance& i) { return !i.object.alive(); });
}

bool AssetLoader::buildScene(Engine& engine, std::string_view key) {
    const std::shared_ptr<const Prefab> scene = load<Prefab>(key).waitForCompletion();
    if (!scene) {
        log::error("scene \"{}\": no scene asset with that key", key);
        return false;
    }
    ContentReport report;
    const bool ok = PrefabInstantiator(engine, assets_, registry_, layers_).buildScene(*scene, report);
    logProblems(report);
    return ok;
}

int AssetLoader::registerScenes(Engine& engine) {
    int count = 0;
    for (const auto& [key, file] : assets_.catalog()) {
        if (AssetValidator::kindOf(file) != AssetKind::Scene) continue;
        // The key is copied into the builder, which may run long after this loop and after
        // setContentRoot has replaced the catalog.
        engine.registerScene(key, [this, key = key](Engine& e, Scene&) { return buildScene(e, key); });
        ++count;
    }
    return count;
}

void AssetLoader::installSceneFallback(Engine& engine) {
    engine.setSceneFallback([this](Engine& e, Scene& s) { return buildScene(e, s.name()); });
}

void AssetLoader::loadScene(Engine& engine, std::string name,
                            std::function<void(const SceneLoadHandle&)> onLoaded) {
    installSceneFallback(engine);
    // The callback runs after this function has returned, so it owns its captures. The name is
    // copied, not moved, because it is also the first argument and the order of evaluation is
    // unspecified.
    engine.loadScene(name, [name, onLoaded = std::move(onLoaded)](Scene& scene) {
        if (onLoaded) onLoaded(SceneLoadHandle{name, LoadStatus::Succeeded, &scene});
    });
}

} // namespace wm
