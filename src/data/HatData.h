#pragma once
/// HatData: the hat table "HatData" (row id = hat id "1", "2", …).

#include "data/ICSVData.h"

namespace wendmoor {

class HatData : public ICSVData<HatData> {
public:
    HatData() { InitData("HatData"); }

    std::string GetHatName(std::string_view id) const { return GetProperty("HatName", id); }
    std::string GetPrefabName(std::string_view id) const { return GetProperty("PrefabName", id); }
    /// Sprite of the hat in the "HatUISprites" atlas.
    std::string GetSpriteName(std::string_view id) const { return GetProperty("SpriteName", id); }
};

} // namespace wendmoor
