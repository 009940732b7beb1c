#pragma once
/// PlayerData: the player's saved progress (file "PlayerData" in the data folder, plain JSON).
/// Created on first use: reads the file, fills in the new-player defaults for what the file
/// lacks and applies the build's unlock-all switch. Setters that change saved data rewrite the
/// whole file. Properties are a getter and a setter of the same name.
///
/// Numbers are held within RecordLimits: a loaded file is repaired into them (RecordRepair) and
/// the setters clamp to them.
///
/// Ids are decimal texts; the character and element at list position k have id k + 1. An id
/// outside the lists (0, beyond the tables, no number) is a caller error: logged, the query
/// answers false / 0 / nothing and the change is not made.

#include "data/IJsonData.h"
#include "data/PlayerDataParam.h"
#include "platform/scene/Event.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendmoor {

class PlayerData : public IJsonData<PlayerData> {
public:
    static constexpr const char* kFileName = "PlayerData";

    PlayerData();

    PlayerDataParam playerData;

    /// Raised by curJewelCount(value) with the new count.
    wm::Event<int> CurJewelChange;
    /// Raised when curCharId changes.
    wm::Event<const std::string&> CurCharIdChange;
    /// Raised by every selectCharId(value).
    wm::Event<const std::string&> SelectCharIdChange;
    /// Raised by SelectHat(id).
    wm::Event<const std::string&> SelectHatIdChange;
    /// Raised when a character's unlock state changed: the shop refreshes its page.
    wm::Event<> ShopPageRefreshHandler;
    /// Raised when an element was unlocked: the element collection refreshes its page.
    wm::Event<> ElementPageRefreshHandler;

    using JsonDataBase::SaveData;
    /// Writes the whole record.
    void SaveData();

    // Properties.
    int curJewelCount() const { return info().curJewelCount; }
    void curJewelCount(int value);
    int curGameLv() const { return info().curLv; }
    void curGameLv(int value);
    const std::string& curUnlockElementId() const { return info().curUnlockElementId; }
    void curUnlockElementId(std::string value);
    bool isShowUnlockElement() const { return info().isShowUnlockElement; }
    void isShowUnlockElement(bool value);
    int nextSendLv() const { return info().levelStartOnce; }
    void nextSendLv(int value);
    int damageSkillLv() const { return info().damageSkillLv; }
    void damageSkillLv(int value);
    int hpSkillLv() const { return info().hpSkillLv; }
    void hpSkillLv(int value);
    const std::string& curCharId() const { return info().curCharId; }
    /// Stores and raises CurCharIdChange unless the id is already in use; not saved.
    void curCharId(std::string value);
    const std::string& selectCharId() const { return info().selectCharId; }
    /// Stores and raises SelectCharIdChange (also for the current id); not saved.
    void selectCharId(std::string value);
    const std::vector<std::string>& Elementstr() const { return info()._Elementstr; }
    /// The picks of the current level; not saved.
    void Elementstr(std::vector<std::string> value);
    const std::string& HatId() const { return info().selectHatId; }
    void HatId(std::string value);
    bool NewLevel() const { return info().newLevel; }
    void NewLevel(bool value);
    int TotalTime() const { return playerData.TotalTime; }
    /// Play time in seconds; kept in memory until the next save. Stops at its limit.
    void TotalTime(int value);
    /// Play time in whole minutes (TotalTime / 60, stored into the record when read).
    int PlayGameTotalTime();
    /// GameConfigData.playerOriMaxHp + 15 per health upgrade level.
    int PlayerMaxHp() const;
    /// GameConfigData.playerOriAttackNum + the damage upgrade level.
    int PlayerAttackNum() const;

    // Characters.
    /// Whether character `id` is unlocked; grows the list to the table first when it is short.
    bool GetCharUnlockState(std::string_view id);
    /// Whether character `id`'s unlock has been presented; grows the list like GetCharUnlockState.
    bool GetCharUnlockShowState(std::string_view id);
    /// Unlocks character `id`; with isSelect also takes it into use and selects it. Refreshes the
    /// shop and saves.
    void SetCharUnlockState(std::string_view id, bool isSelect = true);
    /// Marks character `id`'s unlock as presented; refreshes the shop and saves.
    void SetCharUnlockShowState(std::string_view id);
    /// The first locked character from the second on; nothing when all are unlocked.
    std::optional<std::string> GetNextUnlockCharId() const;
    /// The first character from the second on whose unlock has not been presented.
    std::optional<std::string> GetNextUnlockShowCharId() const;

    // Elements.
    /// Whether element `id` is unlocked; grows the list to the table first when it is short.
    bool GetElementUnlockState(std::string_view id);
    /// Unlocks the element at zero-based list `position` (its id minus one, in decimal);
    /// refreshes the element collection and saves.
    void SetElementUnlockState(std::string_view position);
    void SetElementUnlockPercent(std::string_view elementId, float percent);
    float GetElementUnlockPercent(std::string_view elementId) const;
    /// The ids of the unlocked elements in list order (refills and returns the stored list).
    const std::vector<std::string>& GetUnlockElementIdList();
    /// The ids of the locked elements in list order (refills and returns the stored list).
    const std::vector<std::string>& GetNotUnlockElementIdList();
    /// The first locked element from the second on; nothing when none.
    std::optional<std::string> GetNextUnlockElementId() const;
    /// The remembered picks, set to the unlocked elements (and saved) when empty.
    const std::vector<std::string>& GetSelectElementIdList();
    void SetSelectElementList(std::vector<std::string> list);

    // Hats.
    const std::vector<std::string>& UnlockHatIdList() const { return info().unlockHatIdList; }
    bool UnlockHatIdListContains(std::string_view id) const;
    /// Adds an owned hat; not saved.
    void AddHatId(std::string id);
    /// Raises SelectHatIdChange(id) unless id is "0" (an empty cell); stores nothing.
    void SelectHat(const std::string& id);

private:
    PlayerInfo& info() { return playerData.playerInfo; }
    const PlayerInfo& info() const { return playerData.playerInfo; }
    void selectElementsIdList(std::vector<std::string> value);
    void FillNewPlayerDefaults();
    void growCharList();
    void growElementList();
    CharInfo* charAt(std::string_view id, const char* operation);
    ElementInfo* elementAtPosition(std::optional<int> position, std::string_view given,
                                   const char* operation);
    const ElementInfo* elementAt(std::string_view id, const char* operation) const;
};

} // namespace wendmoor
