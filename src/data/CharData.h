#pragma once
/// CharData: the character table "CharData" (row id = character id "1", "2", …): name, model,
/// icon sprite, unlock level and the model's textures.

#include "data/ICSVData.h"

namespace wendmoor {

class CharData : public ICSVData<CharData> {
public:
    CharData() { InitData("CharData"); }

    std::string GetCharName(std::string_view id) const { return GetProperty("CharName", id); }
    /// Key of the character's model.
    std::string GetPrefabName(std::string_view id) const { return GetProperty("PrefabName", id); }
    /// Sprite of the character's icon in the "GameUISprites" atlas.
    std::string GetSpriteName(std::string_view id) const { return GetProperty("SpriteName", id); }
    /// The level from which the character shows in the shop, in decimal.
    std::string GetUnlockLv(std::string_view id) const { return GetProperty("UnlockLv", id); }
    std::string GetMainTextureName(std::string_view id) const { return GetProperty("MainTexture", id); }
    std::string GetDetailTextureName(std::string_view id) const { return GetProperty("DetailTexture", id); }
    std::string GetNormalTextureName(std::string_view id) const { return GetProperty("NormalTexture", id); }
};

} // namespace wendmoor
