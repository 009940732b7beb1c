#pragma once
/// LevelData: the level table "LevelData" (row id = level number in decimal; rows "0" … "29",
/// read as level mod 30 where the level wraps): the enemy and the number of elements to pick.

#include "data/ICSVData.h"

namespace wendmoor {

class LevelData : public ICSVData<LevelData> {
public:
    LevelData() { InitData("LevelData"); }

    std::string GetEnemyName(std::string_view id) const { return GetProperty("EnemyName", id); }
    /// The character table id the enemy is drawn from.
    std::string GetEnemyCharId(std::string_view id) const { return GetProperty("EnemyCharId", id); }
    /// Key of the enemy's model.
    std::string GetEnemyPrefabName(std::string_view id) const { return GetProperty("EnemyPrefabName", id); }
    /// Elements to pick for the level: "1" or "2".
    std::string GetEnemyElementNum(std::string_view id) const { return GetProperty("ElementNum", id); }
};

} // namespace wendmoor
