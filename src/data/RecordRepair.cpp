/*
 * Brings a loaded progress or settings record back into the ranges the game can play, changing it
 * in place and adding a line for each value it replaces. Progress is handled in order: plain
 * numbers, then characters, then elements, measured against the row counts and type names in
 * ProgressTables. Ids are row numbers written as text, and the entry at position k carries the id
 * k + 1. When a table has no rows, the checks that would drop entries or replace picks for naming
 * no row are skipped, so an empty table does not wipe progress.
 */
#include "data/RecordRepair.h"

#include "data/CharData.h"
#include "data/ElementData.h"
#include "data/RecordLimits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <optional>

namespace wendmoor {
namespace {

using Lines = std::vector<std::string>;

// The whole text must be one int. from_chars stops at the first character that does not fit, so
// comparing its end pointer with the end of the text refuses "3x"; a number too large for int
// comes back as an error code.
std::optional<int> idNumber(const std::string& id) {
    int value = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (ec != std::errc() || end != id.data() + id.size() || id.empty()) return std::nullopt;
    return value;
}

// Both ends count: with 12 rows "1" and "12" name a row, while "0" and "13" do not.
bool namesRow(const std::string& id, int rows) {
    const std::optional<int> n = idNumber(id);
    return n && *n >= 1 && *n <= rows;
}

// Both limits are allowed values. The line is built before the field is overwritten because it
// reports the old value: a curLv of 0 with the range 1 to 99999 is reported as below 1 and becomes
// 1.
template <class N> void clampField(N& value, N lo, N hi, const char* path, Lines& lines) {
    if (value >= lo && value <= hi) return;
    const N repaired = value < lo ? lo : hi;
    lines.push_back(fmt::format("{}: {} is {} {}; repaired to {}", path, value,
                                value < lo ? "below" : "above", value < lo ? lo : hi, repaired));
    value = repaired;
}

void clampFloat(float& value, float lo, float hi, float fallback, const std::string& path, Lines& lines) {
    // Has to come before the range test. NaN fails every comparison, so it would fall through to
    // the upper limit below, and an unlockPercent of NaN would turn into 100.
    if (!std::isfinite(value)) {
        lines.push_back(fmt::format("{}: {} is no number; repaired to {}", path, value, fallback));
        value = fallback;
        return;
    }
    if (value >= lo && value <= hi) return;
    const float repaired = value < lo ? lo : hi;
    lines.push_back(fmt::format("{}: {} is outside {} to {}; repaired to {}", path, value, lo, hi, repaired));
    value = repaired;
}

/// An id that must name a table row: "1" (the first row) when it names none.
void requireRow(std::string& id, int rows, const char* path, const char* fallback, Lines& lines) {
    if (rows <= 0 || namesRow(id, rows)) return;
    lines.push_back(
        fmt::format("{}: \"{}\" names no row of the table; repaired to \"{}\"", path, id, fallback));
    id = std::string(fallback);
}

/// Drops the ids of a list that name no element.
void keepElementIds(std::vector<std::string>& ids, int rows, const char* path, Lines& lines) {
    // With no rows every id would count as bad and the whole list would be emptied.
    if (rows <= 0) return;
    const auto bad = [rows](const std::string& id) { return !namesRow(id, rows); };
    const auto count = std::count_if(ids.begin(), ids.end(), bad);
    if (count == 0) return;
    lines.push_back(fmt::format("{}: {} id(s) naming no element dropped", path, count));
    ids.erase(std::remove_if(ids.begin(), ids.end(), bad), ids.end());
}

template <class Entry>
void dropBeyondTable(std::vector<Entry>& list, int rows, const char* path, Lines& lines) {
    // Only the tail is cut, which is where the ids above the row count belong. A list shorter than
    // the table is left at its length.
    if (rows <= 0 || static_cast<int>(list.size()) <= rows) return;
    lines.push_back(fmt::format("{}: {} entries beyond the table's {} rows dropped", path,
                                static_cast<int>(list.size()) - rows, rows));
    list.resize(static_cast<std::size_t>(rows));
}

void repairElements(PlayerInfo& p, const ProgressTables& tables, Lines& lines) {
    const int rows = static_cast<int>(tables.elementTypes.size());
    dropBeyondTable(p.elementList, rows, "playerInfo.elementList", lines);
    for (std::size_t k = 0; k < p.elementList.size(); ++k) {
        ElementInfo& e = p.elementList[k];
        const std::string path = fmt::format("playerInfo.elementList[{}]", k);
        const std::string id = std::to_string(k + 1);
        // A missing id or type (older files, entries grown for new table rows) is filled in; only
        // one that contradicts the table is a repair.
        if (e.id.empty()) e.id = id;
        // The bounds test is needed although the list was trimmed above: with an empty element
        // table nothing is trimmed, and k could run past the type names.
        if (e.elementType.empty() && k < tables.elementTypes.size()) e.elementType = tables.elementTypes[k];
        // The position decides, not the stored id: an entry at k = 2 that says "5" becomes "3" and
        // keeps its unlockPercent.
        if (e.id != id) {
            lines.push_back(fmt::format("{}.id: \"{}\" at this place; repaired to \"{}\"", path, e.id, id));
            e.id = id;
        }
        if (k < tables.elementTypes.size() && e.elementType != tables.elementTypes[k]) {
            lines.push_back(fmt::format("{}.elementType: \"{}\" is not the table's; repaired to \"{}\"", path,
                                        e.elementType, tables.elementTypes[k]));
            e.elementType = tables.elementTypes[k];
        }
        clampFloat(e.unlockPercent, 0.0f, RecordLimits::kMaxUnlockPercent, 0.0f, path + ".unlockPercent",
                   lines);
    }
    keepElementIds(p._Elementstr, rows, "playerInfo._Elementstr", lines);
    // Tested after the bad ids are gone, so a list that held nothing but unknown ids also ends up
    // with element "1" instead of empty.
    if (p._Elementstr.empty()) {
        lines.push_back("playerInfo._Elementstr: no element picked; repaired to [\"1\"]");
        p._Elementstr = {"1"};
    }
    keepElementIds(p.selectElementsIdList, rows, "playerInfo.selectElementsIdList", lines);
    keepElementIds(p.unlockElementIdList, rows, "playerInfo.unlockElementIdList", lines);
    keepElementIds(p.notUnlockElementIdList, rows, "playerInfo.notUnlockElementIdList", lines);
    if (rows > 0 && !namesRow(p.curUnlockElementId, rows)) {
        const std::optional<int> n = idNumber(p.curUnlockElementId);
        // A number goes to the nearest row, and text that is no number becomes "2", the field's
        // default, or "1" in a table of one row. With 12 rows "15" gives "12", "0" gives "1" and
        // "abc" gives "2".
        const std::string repaired = std::to_string(n ? std::clamp(*n, 1, rows) : std::min(2, rows));
        lines.push_back(
            fmt::format("playerInfo.curUnlockElementId: \"{}\" names no element; repaired to \"{}\"",
                        p.curUnlockElementId, repaired));
        p.curUnlockElementId = repaired;
    }
}

void repairCharacters(PlayerInfo& p, const ProgressTables& tables, Lines& lines) {
    dropBeyondTable(p.charList, tables.charRows, "playerInfo.charList", lines);
    for (std::size_t k = 0; k < p.charList.size(); ++k) {
        const std::string id = std::to_string(k + 1);
        if (p.charList[k].id.empty()) p.charList[k].id = id;
        // An empty id was filled in just above and passes here, so it adds no line; only an id
        // that contradicts its position is reported.
        if (p.charList[k].id == id) continue;
        lines.push_back(fmt::format("playerInfo.charList[{}].id: \"{}\" at this place; repaired to \"{}\"", k,
                                    p.charList[k].id, id));
        p.charList[k].id = id;
    }
    requireRow(p.curCharId, tables.charRows, "playerInfo.curCharId", "1", lines);
    requireRow(p.selectCharId, tables.charRows, "playerInfo.selectCharId", "1", lines);
}

} // namespace

// Types are fetched by the ids 1 to the row count, which puts the type of id k + 1 at position k,
// as repairElements expects.
ProgressTables ProgressTables::current() {
    ProgressTables tables;
    tables.charRows = CharData::Instance().GetDataRow();
    const ElementData& elements = ElementData::Instance();
    for (int k = 1; k <= elements.GetDataRow(); ++k)
        tables.elementTypes.push_back(elements.GetElementType(std::to_string(k)));
    return tables;
}

void repairProgress(PlayerDataParam& record, const ProgressTables& tables, Lines& lines) {
    using L = RecordLimits;
    PlayerInfo& p = record.playerInfo;
    clampField(p.curJewelCount, 0, L::kMaxJewels, "playerInfo.curJewelCount", lines);
    clampField(p.curLv, 1, L::kMaxLevel, "playerInfo.curLv", lines);
    clampField(p.levelStartOnce, 0, L::kMaxLevel, "playerInfo.levelStartOnce", lines);
    clampField(p.damageSkillLv, 0, L::kMaxSkillLv, "playerInfo.damageSkillLv", lines);
    clampField(p.hpSkillLv, 0, L::kMaxSkillLv, "playerInfo.hpSkillLv", lines);
    repairCharacters(p, tables, lines);
    repairElements(p, tables, lines);
    clampField(record.TotalTime, 0, L::kMaxPlayTime, "TotalTime", lines);
    // The limit is a sixtieth of the one for TotalTime: 2000000000 / 60 is 33333333 in integer
    // division.
    clampField(record.PlayGameTotalTime, 0, L::kMaxPlayTime / 60, "PlayGameTotalTime", lines);
}

// A volume that is NaN or infinite becomes 100, the record's default; other volumes go to the
// nearer end of 0 to 100.
void repairSettings(SettingDataParam& record, Lines& lines) {
    clampFloat(record.SoundVolume, 0.0f, RecordLimits::kMaxVolume, RecordLimits::kMaxVolume, "SoundVolume",
               lines);
    clampFloat(record.MusicVolume, 0.0f, RecordLimits::kMaxVolume, RecordLimits::kMaxVolume, "MusicVolume",
               lines);
    // The enum is clamped through an int copy, because a number read from a file may match no
    // enumerator; the copy has to be cast back afterwards or the repair is lost.
    auto level = static_cast<int>(record.QualityLevel);
    clampField(level, static_cast<int>(DeviceQualityLevel::Null), static_cast<int>(DeviceQualityLevel::High),
               "QualityLevel", lines);
    record.QualityLevel = static_cast<DeviceQualityLevel>(level);
}

} // namespace wendmoor
