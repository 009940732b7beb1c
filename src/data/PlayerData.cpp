/*
 * Holds the player's progress in memory and turns game actions into checked changes of it. The
 * constructor loads and repairs the record, then fills empty lists. Afterwards a typical change
 * parses an id text to a list position, alters the entry, tells listeners through an event and
 * writes the whole record with SaveData(). Some setters skip that last step, so their values reach
 * the file with the next save of anything else. The unlock-state queries may lengthen the
 * character and element lists, in memory only.
 */
#include "data/PlayerData.h"

#include "data/BuildSetting.h"
#include "data/CharData.h"
#include "data/ElementData.h"
#include "data/GameConfigData.h"
#include "data/RecordLimits.h"
#include "data/RecordRepair.h"
#include "platform/log/Log.h"
#include "platform/math/Saturating.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace wendmoor {
namespace {

/// A decimal id or position as written by the game ("3"); nothing when it is no number.
std::optional<int> parseNumber(std::string_view text) {
    int value = 0;
    // from_chars accepts a minus sign but no leading space or plus. Requiring the end to be
    // reached refuses "3x", and a number too large for int comes back as an error.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// The entry at `position` of a list (const or not), or null outside it.
template <class List> auto atPosition(List& list, std::optional<int> position) -> decltype(&list[0]) {
    // Id "0" arrives here as position -1 and gives null. The pointer is into the list itself, so
    // it must not be kept across a call that grows the list.
    if (!position || *position < 0 || static_cast<std::size_t>(*position) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(*position)];
}

std::optional<int> positionOfId(std::string_view id) {
    const std::optional<int> n = parseNumber(id);
    if (!n) return std::nullopt;
    return *n - 1;
}

void callerError(const char* operation, std::string_view given) {
    wm::log::error("PlayerData.{}: no entry for \"{}\"", operation, given);
}

} // namespace

PlayerData::PlayerData() {
    playerData = OpenRecord<PlayerDataParam>(kFileName, true, false, [](PlayerDataParam& r, auto& lines) {
        repairProgress(r, ProgressTables::current(), lines);
    });
    FillNewPlayerDefaults();
    // Comes after the defaults, so a list just created is covered too. It sets isUnlock and leaves
    // isUnlockShow and the elements as they are.
    if (BuildSetting::Instance().AllUnlock) {
        for (CharInfo& c : info().charList)
            c.isUnlock = true;
    }
}

void PlayerData::FillNewPlayerDefaults() {
    PlayerInfo& p = info();
    // A list that already has entries is left as loaded, which protects earned progress. The
    // second check is for a table without rows.
    if (p.charList.empty()) {
        growCharList();
        if (!p.charList.empty()) p.charList[0].isUnlock = p.charList[0].isUnlockShow = true;
    }
    if (p.elementList.empty()) {
        growElementList();
        // Unlocks ids "1" and "2", or fewer when the table is shorter.
        for (std::size_t k = 0; k < 2 && k < p.elementList.size(); ++k)
            p.elementList[k].isUnlock = true;
    }
    // Runs on every load, so a record whose hat list lacks "1" gets it back.
    if (!UnlockHatIdListContains("1")) p.unlockHatIdList.emplace_back("1");
}

// Entries added for table rows the record does not know yet get their ids (and types), so the
// id lists built from them stay usable.
void PlayerData::growCharList() {
    std::vector<CharInfo>& list = info().charList;
    const int rows = CharData::Instance().GetDataRow();
    // With 3 entries and 5 rows this appends ids "4" and "5"; a list longer than the table is not
    // cut.
    while (static_cast<int>(list.size()) < rows) {
        CharInfo c;
        c.id = std::to_string(list.size() + 1);
        list.push_back(std::move(c));
    }
}

void PlayerData::growElementList() {
    std::vector<ElementInfo>& list = info().elementList;
    const ElementData& table = ElementData::Instance();
    while (static_cast<int>(list.size()) < table.GetDataRow()) {
        ElementInfo e;
        e.id = std::to_string(list.size() + 1);
        // The type is looked up by the new id, so the id has to be set first.
        e.elementType = table.GetElementType(e.id);
        list.push_back(std::move(e));
    }
}

void PlayerData::SaveData() {
    SaveData(wm::json::toJsonText(playerData));
}

// --- Properties -----------------------------------------------------------------------------

void PlayerData::curJewelCount(int value) {
    // The clamped value is also what listeners get: -5 stores and raises 0. The event comes before
    // the save and is raised even if the count is unchanged.
    value = std::clamp(value, 0, RecordLimits::kMaxJewels);
    info().curJewelCount = value;
    CurJewelChange.raise(value);
    SaveData();
}

void PlayerData::curGameLv(int value) {
    info().curLv = std::clamp(value, 1, RecordLimits::kMaxLevel);
    SaveData();
}

void PlayerData::curUnlockElementId(std::string value) {
    info().curUnlockElementId = std::move(value);
    SaveData();
}

void PlayerData::isShowUnlockElement(bool value) {
    info().isShowUnlockElement = value;
    SaveData();
}

void PlayerData::nextSendLv(int value) {
    info().levelStartOnce = std::clamp(value, 0, RecordLimits::kMaxLevel);
    SaveData();
}

void PlayerData::damageSkillLv(int value) {
    info().damageSkillLv = std::clamp(value, 0, RecordLimits::kMaxSkillLv);
    SaveData();
}

void PlayerData::hpSkillLv(int value) {
    info().hpSkillLv = std::clamp(value, 0, RecordLimits::kMaxSkillLv);
    SaveData();
}

void PlayerData::curCharId(std::string value) {
    // Returning here keeps listeners from being told of a change that did not happen.
    if (value == info().curCharId) return;
    info().curCharId = std::move(value);
    CurCharIdChange.raise(info().curCharId);
}

void PlayerData::selectCharId(std::string value) {
    info().selectCharId = std::move(value);
    SelectCharIdChange.raise(info().selectCharId);
}

void PlayerData::Elementstr(std::vector<std::string> value) {
    info()._Elementstr = std::move(value);
}

void PlayerData::HatId(std::string value) {
    info().selectHatId = std::move(value);
    SaveData();
}

void PlayerData::NewLevel(bool value) {
    info().newLevel = value;
    SaveData();
}

void PlayerData::selectElementsIdList(std::vector<std::string> value) {
    info().selectElementsIdList = std::move(value);
    SaveData();
}

void PlayerData::TotalTime(int value) {
    playerData.TotalTime = std::clamp(value, 0, RecordLimits::kMaxPlayTime);
}

int PlayerData::PlayGameTotalTime() {
    // Integer division: 125 seconds give 2. SaveData does not recompute this, so a save writes the
    // minutes as last stored.
    playerData.PlayGameTotalTime = playerData.TotalTime / 60;
    return playerData.PlayGameTotalTime;
}

int PlayerData::PlayerMaxHp() const {
    // Health level 4 adds 60. The saturating calls hold the result at the int limits instead of
    // overflowing.
    return wm::saturatingAdd(GameConfigData::Instance().playerOriMaxHp, wm::saturatingMul(15, hpSkillLv()));
}

int PlayerData::PlayerAttackNum() const {
    return wm::saturatingAdd(GameConfigData::Instance().playerOriAttackNum, damageSkillLv());
}

// --- Characters -----------------------------------------------------------------------------

CharInfo* PlayerData::charAt(std::string_view id, const char* operation) {
    CharInfo* c = atPosition(info().charList, positionOfId(id));
    if (!c) callerError(operation, id);
    return c;
}

bool PlayerData::GetCharUnlockState(std::string_view id) {
    const std::optional<int> n = parseNumber(id);
    // Grows to the table's row count, not to the id: with 7 rows, id "9" still ends in charAt's
    // log line and false. Growth must precede charAt, whose pointer a push_back could invalidate.
    if (n && static_cast<int>(info().charList.size()) < *n) growCharList();
    const CharInfo* c = charAt(id, "GetCharUnlockState");
    return c && c->isUnlock;
}

bool PlayerData::GetCharUnlockShowState(std::string_view id) {
    const std::optional<int> n = parseNumber(id);
    if (n && static_cast<int>(info().charList.size()) < *n) growCharList();
    const CharInfo* c = charAt(id, "GetCharUnlockShowState");
    return c && c->isUnlockShow;
}

void PlayerData::SetCharUnlockState(std::string_view id, bool isSelect) {
    // Unlike the unlock queries this does not grow the list, so an id past its end is refused even
    // if the table has that row.
    CharInfo* c = charAt(id, "SetCharUnlockState");
    if (!c) return;
    c->isUnlock = true;
    if (isSelect) {
        // These two setters change memory and raise events without saving; the SaveData below
        // writes the unlock and both ids together.
        curCharId(std::string(id));
        selectCharId(std::string(id));
    }
    ShopPageRefreshHandler.raise();
    SaveData();
}

void PlayerData::SetCharUnlockShowState(std::string_view id) {
    CharInfo* c = charAt(id, "SetCharUnlockShowState");
    if (!c) return;
    c->isUnlockShow = true;
    ShopPageRefreshHandler.raise();
    SaveData();
}

std::optional<std::string> PlayerData::GetNextUnlockCharId() const {
    const std::vector<CharInfo>& list = info().charList;
    // Position 0 is skipped: the new-player defaults unlock that character.
    for (std::size_t k = 1; k < list.size(); ++k) {
        if (!list[k].isUnlock) return list[k].id;
    }
    return std::nullopt;
}

std::optional<std::string> PlayerData::GetNextUnlockShowCharId() const {
    const std::vector<CharInfo>& list = info().charList;
    for (std::size_t k = 1; k < list.size(); ++k) {
        if (!list[k].isUnlockShow) return list[k].id;
    }
    return std::nullopt;
}

// --- Elements -------------------------------------------------------------------------------

ElementInfo* PlayerData::elementAtPosition(std::optional<int> position, std::string_view given,
                                           const char* operation) {
    // Takes a position so that callers with a zero-based position and callers with an id can share
    // it; `given` is the caller's own text, used for the log.
    ElementInfo* e = atPosition(info().elementList, position);
    if (!e) callerError(operation, given);
    return e;
}

const ElementInfo* PlayerData::elementAt(std::string_view id, const char* operation) const {
    const ElementInfo* e = atPosition(info().elementList, positionOfId(id));
    if (!e) callerError(operation, id);
    return e;
}

bool PlayerData::GetElementUnlockState(std::string_view id) {
    const std::optional<int> n = parseNumber(id);
    if (n && static_cast<int>(info().elementList.size()) < *n) growElementList();
    const ElementInfo* e = elementAt(id, "GetElementUnlockState");
    return e && e->isUnlock;
}

void PlayerData::SetElementUnlockState(std::string_view position) {
    // Parsed as a position with no minus one: "3" unlocks the fourth element, id "4". An id from
    // GetNextUnlockElementId must therefore be lowered by one before it is passed here.
    ElementInfo* e = elementAtPosition(parseNumber(position), position, "SetElementUnlockState");
    if (!e) return;
    e->isUnlock = true;
    ElementPageRefreshHandler.raise();
    SaveData();
}

void PlayerData::SetElementUnlockPercent(std::string_view elementId, float percent) {
    ElementInfo* e = elementAtPosition(positionOfId(elementId), elementId, "SetElementUnlockPercent");
    if (!e) return;
    // std::clamp would hand NaN back unchanged, so finiteness is tested first; infinity also
    // becomes 0 rather than the maximum.
    e->unlockPercent =
        std::isfinite(percent) ? std::clamp(percent, 0.0f, RecordLimits::kMaxUnlockPercent) : 0.0f;
    SaveData();
}

float PlayerData::GetElementUnlockPercent(std::string_view elementId) const {
    const ElementInfo* e = elementAt(elementId, "GetElementUnlockPercent");
    return e ? e->unlockPercent : 0.0f;
}

const std::vector<std::string>& PlayerData::GetUnlockElementIdList() {
    // The result refers to the record's own list, which the next call clears and refills; copy it
    // to keep it.
    std::vector<std::string>& ids = info().unlockElementIdList;
    ids.clear();
    for (const ElementInfo& e : info().elementList) {
        if (e.isUnlock) ids.push_back(e.id);
    }
    return ids;
}

const std::vector<std::string>& PlayerData::GetNotUnlockElementIdList() {
    std::vector<std::string>& ids = info().notUnlockElementIdList;
    ids.clear();
    for (const ElementInfo& e : info().elementList) {
        if (!e.isUnlock) ids.push_back(e.id);
    }
    return ids;
}

std::optional<std::string> PlayerData::GetNextUnlockElementId() const {
    const std::vector<ElementInfo>& list = info().elementList;
    for (std::size_t k = 1; k < list.size(); ++k) {
        if (!list[k].isUnlock) return list[k].id;
    }
    return std::nullopt;
}

const std::vector<std::string>& PlayerData::GetSelectElementIdList() {
    // The setter takes its list by value, so the picks are a copy and do not follow later unlocks
    // by themselves.
    if (info().selectElementsIdList.empty()) selectElementsIdList(GetUnlockElementIdList());
    return info().selectElementsIdList;
}

void PlayerData::SetSelectElementList(std::vector<std::string> list) {
    selectElementsIdList(std::move(list));
    SaveData();
}

// --- Hats -----------------------------------------------------------------------------------

bool PlayerData::UnlockHatIdListContains(std::string_view id) const {
    const std::vector<std::string>& hats = info().unlockHatIdList;
    return std::find(hats.begin(), hats.end(), id) != hats.end();
}

void PlayerData::AddHatId(std::string id) {
    if (!UnlockHatIdListContains(id)) info().unlockHatIdList.push_back(std::move(id));
}

void PlayerData::SelectHat(const std::string& id) {
    // Ownership is not checked here, and HatId(value) is what records the chosen hat.
    if (id != "0") SelectHatIdChange.raise(id);
}

} // namespace wendmoor
