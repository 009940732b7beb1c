/*
 * Turns keys into game content through the shared asset loader, waiting for each asset so that
 * callers get the result at once. The prefab methods all go through Load, which also instantiates
 * the prefab under the given name; sprites, textures and materials are returned as shared assets.
 * A scene load is only started here and reports back later through LoadSceneCompleted. Init also
 * fills the skin material cache in GameDataMgr, using the names ElementSkinMaterialName builds.
 */
#include "data/ResourcesMgr.h"

#include "core/GameDataMgr.h"
#include "data/ElementData.h"
#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"

namespace wendmoor {

wm::AssetLoader& ResourcesMgr::loader() {
    return wm::AssetLoader::instance();
}

void ResourcesMgr::Init() {
    object().setName("ResourcesManager");
    // The overload without arguments: it fills the shared cache, where the one taking a name
    // returns a single material.
    LoadMaterial();
}

wm::SceneObject* ResourcesMgr::Load(const std::string& path, const std::string& objName) {
    const std::shared_ptr<const wm::Prefab> prefab = loader().load<wm::Prefab>(path).waitForCompletion();
    // A missing prefab and a failed instantiation both leave instance null, so they share one log
    // line and one null result.
    wm::SceneObject* instance =
        prefab ? loader().instantiate(engine(), *prefab, {nullptr, objName}) : nullptr;
    if (!instance) {
        wm::log::error("{} load fail", path);
        return nullptr;
    }
    return instance;
}

wm::SceneObject* ResourcesMgr::LoadUIPanel(const std::string& panelName) {
    return Load(panelName, panelName);
}

wm::SceneObject* ResourcesMgr::LoadCharModel(const std::string& name) {
    return Load(name, name);
}

wm::SceneObject* ResourcesMgr::LoadLevelElement(const std::string& elementName) {
    // For "Ice" the key is "Modifier_Element_Ice"; callers pass the bare type.
    const std::string key = kLevelElementPrefix + elementName;
    return Load(key, key);
}

wm::SceneObject* ResourcesMgr::LoadGameLevel(const std::string& name) {
    return Load(name, name);
}

wm::SceneObject* ResourcesMgr::LoadUIItem(const std::string& itemName) {
    return Load(itemName, itemName);
}

wm::SceneObject* ResourcesMgr::LoadSlot(const std::string& slotName) {
    return Load(slotName, slotName);
}

std::shared_ptr<const wm::Sprite> ResourcesMgr::LoadSprite(const std::string& spriteName) {
    const std::string key = wm::makeSpriteKey(kSpriteAtlas, spriteName);
    std::shared_ptr<const wm::Sprite> sprite = loader().load<wm::Sprite>(key).waitForCompletion();
    if (!sprite) wm::log::error("{} load fail", key);
    return sprite;
}

std::shared_ptr<const wm::Sprite> ResourcesMgr::LoadHatSprite(const std::string& spriteName) {
    const std::string key = wm::makeSpriteKey(kHatSpriteAtlas, spriteName);
    std::shared_ptr<const wm::Sprite> sprite = loader().load<wm::Sprite>(key).waitForCompletion();
    if (!sprite) wm::log::error("{}load fail ", key);
    return sprite;
}

std::shared_ptr<const wm::Texture> ResourcesMgr::LoadTexture(const std::string& textureName) {
    std::shared_ptr<const wm::Texture> texture = loader().load<wm::Texture>(textureName).waitForCompletion();
    if (!texture) wm::log::error("{} load fail", textureName);
    return texture;
}

std::shared_ptr<const wm::Material> ResourcesMgr::LoadMaterial(const std::string& materialName) {
    std::shared_ptr<const wm::Material> material =
        loader().load<wm::Material>(materialName).waitForCompletion();
    if (!material) wm::log::error("{} load fail", materialName);
    return material;
}

std::string ResourcesMgr::LoadText(const std::string& path) {
    std::optional<std::string> text = loader().assets().loadResourceText(path);
    // An asset that exists but is empty also yields "", but without the log line; the returned
    // text alone does not tell the two apart.
    if (!text) {
        wm::log::error("{} load fail", path);
        return {};
    }
    return std::move(*text);
}

void ResourcesMgr::RecycleMonsterModel(wm::SceneObject* obj) {
    // Null is accepted and does nothing.
    if (!obj) return;
    // An object the loader did not make is still destroyed, as asked.
    if (!loader().releaseInstance(*obj)) obj->engine().destroy(*obj);
}

void ResourcesMgr::LoadScene(const std::string& sceneName, bool isCallBack) {
    loader().loadScene(
        engine(), sceneName,
        isCallBack ? std::function<void(const wm::SceneLoadHandle&)>(&ResourcesMgr::LoadSceneCompleted)
                   : nullptr);
}

void ResourcesMgr::LoadSceneCompleted(const wm::SceneLoadHandle& handle) {
    // The hook is tested because calling an empty std::function throws, and a scene may finish
    // loading with no hook set.
    if (handle.status == wm::LoadStatus::Succeeded && sceneLoadSuccessCallBack) sceneLoadSuccessCallBack();
}

std::string ResourcesMgr::ElementSkinMaterialName(const std::string& elementType) {
    std::string name = "Element_Skin_Material_" + elementType;
    // "Fire" gives "Element_Skin_Material_Fire_Old". The comparison is case-sensitive, so "fire"
    // would get no suffix.
    if (elementType == "Fire" || elementType == "Ice") name += "_Old";
    return name;
}

std::vector<std::string> ResourcesMgr::tableElementTypes() {
    std::vector<std::string> types;
    const ElementData& table = ElementData::Instance();
    for (const std::string& id : table.GetIDList())
        types.push_back(table.GetElementType(id));
    return types;
}

void ResourcesMgr::LoadMaterial() {
    // The provider is looked up at call time, so a list meant for Init must be set before Init
    // runs.
    LoadMaterials(elementTypeProvider ? elementTypeProvider() : tableElementTypes());
}

void ResourcesMgr::LoadMaterials(const std::vector<std::string>& elementTypes) {
    // The cache is keyed by the full material name, not by the type: a lookup has to go through
    // ElementSkinMaterialName, or Fire and Ice miss their suffix.
    auto& cache = GameDataMgr::Instance()._elementMaterials;
    for (const std::string& type : elementTypes) {
        const std::string name = ElementSkinMaterialName(type);
        // The material under a name already kept is not replaced, so code that took it from the
        // cache earlier goes on sharing the same one.
        std::shared_ptr<const wm::Material> material = LoadMaterial(name);
        // A failed load is not kept, so that a later load of the name can still fill it.
        if (material && !cache.contains(name)) cache.emplace(name, std::move(material));
    }
}

void registerLoadingComponents(wm::ComponentRegistry& registry) {
    registry.add<ResourcesMgr>("ResourcesMgr");
}

} // namespace wendmoor
