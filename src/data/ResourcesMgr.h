#pragma once
/// ResourcesMgr: the one way the game loads content — prefab instances, sprites, textures and
/// materials by key through the asset loader, text from the built-in resources by path, and
/// whole scenes. Every load finishes within the call. A missing asset is logged as the key
/// followed by " load fail" and yields null (or an empty text); the caller decides what to do.

#include "core/MonoSingletonBase.h"
#include "platform/assets/LoadHandle.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/render/Material.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wm {
class AssetLoader;
class ComponentRegistry;
class SceneObject;
} // namespace wm

namespace wendmoor {

class ResourcesMgr : public MonoSingletonBase<ResourcesMgr> {
public:
    /// The atlases LoadSprite and LoadHatSprite take their sprites from.
    static constexpr const char* kSpriteAtlas = "GameUISprites";
    static constexpr const char* kHatSpriteAtlas = "HatUISprites";
    /// What LoadLevelElement puts before the element type.
    static constexpr const char* kLevelElementPrefix = "Modifier_Element_";

    /// Renames its object "ResourcesManager", then fills the element skin materials.
    void Init() override;

    // New instances in the active scene, named after their key (null when missing).
    /// A panel by its panel type's name, e.g. "GameShopPanel".
    wm::SceneObject* LoadUIPanel(const std::string& panelName);
    wm::SceneObject* LoadCharModel(const std::string& name);
    /// The modifier kLevelElementPrefix + an element type; the instance is named with that key too.
    wm::SceneObject* LoadLevelElement(const std::string& elementName);
    /// A level template, e.g. "Level_3" or "New/Level_25".
    wm::SceneObject* LoadGameLevel(const std::string& name);
    wm::SceneObject* LoadUIItem(const std::string& itemName);
    wm::SceneObject* LoadSlot(const std::string& slotName);

    // Loaded assets themselves (no instance).
    /// The sprite kSpriteAtlas + "[" + spriteName + "]".
    std::shared_ptr<const wm::Sprite> LoadSprite(const std::string& spriteName);
    /// The sprite kHatSpriteAtlas + "[" + spriteName + "]".
    std::shared_ptr<const wm::Sprite> LoadHatSprite(const std::string& spriteName);
    std::shared_ptr<const wm::Texture> LoadTexture(const std::string& textureName);
    std::shared_ptr<const wm::Material> LoadMaterial(const std::string& materialName);
    /// The text of a built-in text asset, e.g. "Data/Json/CompanyInfo"; "" when missing.
    std::string LoadText(const std::string& path);

    /// Hands a model instance back to the loader, then destroys it (end of frame).
    void RecycleMonsterModel(wm::SceneObject* obj);
    /// Replaces every loaded scene with `sceneName` on a later frame. With isCallBack the
    /// success is passed on to sceneLoadSuccessCallBack; a failed load reports nothing.
    void LoadScene(const std::string& sceneName, bool isCallBack);

    /// Fills GameDataMgr._elementMaterials for the element types elementTypeProvider gives.
    void LoadMaterial();
    /// The same for a given list of element types, in order: loads each type's skin material
    /// (every time) and keeps it under its name unless that name is already kept.
    void LoadMaterials(const std::vector<std::string>& elementTypes);
    /// "Element_Skin_Material_" + type, with "_Old" appended for exactly "Fire" and "Ice".
    static std::string ElementSkinMaterialName(const std::string& elementType);

    /// The element types in table order; unset, the element table's ElementType column is read.
    /// Tests put their own list here.
    static inline std::function<std::vector<std::string>()> elementTypeProvider;
    /// The element table's types, in its row order.
    static std::vector<std::string> tableElementTypes();
    /// Told of a successful scene load requested with isCallBack (the stage controller's
    /// LoadSceneSuccessCallBack).
    static inline std::function<void()> sceneLoadSuccessCallBack;

private:
    /// Requests the prefab `path`, waits, instantiates it in the active scene named `objName`.
    wm::SceneObject* Load(const std::string& path, const std::string& objName);
    /// Static: the component that asked is destroyed by the very load it asked for.
    static void LoadSceneCompleted(const wm::SceneLoadHandle& handle);
    static wm::AssetLoader& loader();
};

/// Registers the loading components for content: "ResourcesMgr".
void registerLoadingComponents(wm::ComponentRegistry& registry);

} // namespace wendmoor
