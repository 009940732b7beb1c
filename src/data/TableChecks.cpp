/*
 * Checks the game's tables and JSON documents against what the code expects of them, and adds each
 * finding to a ContentReport instead of stopping at the first. A table check reloads its table,
 * tests the columns, then walks the rows; a missing file ends the check of that table alone. The
 * order in checkTables matters: levels are compared with the character ids, and the derived asset
 * keys are built from rows that the earlier checks have reloaded. The JSON documents are checked
 * last and do not depend on the tables.
 */
#include "data/TableChecks.h"

#include "core/ADSpotNames.h"
#include "core/ADType.h"
#include "core/AdChannelsType.h"
#include "data/AdConfigData.h"
#include "data/BuildSetting.h"
#include "data/CharData.h"
#include "data/ElementData.h"
#include "data/GameConfigData.h"
#include "data/HatData.h"
#include "data/LevelData.h"
#include "data/ResourcesMgr.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/Sprite.h"
#include "platform/storage/JsonMapping.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <set>
#include <string>
#include <string_view>

namespace wendmoor {
namespace {

constexpr int kElementCount = 12;
// The table repeats after this many levels: rows are "0" to "29", so level 30 uses row "0" and
// level 31 row "1".
constexpr int kLevelRows = 30;

// Findings name a table by folder and file name, so those from different checks of one table carry
// the same name.
std::string fileOf(const ICSVDataBase& table) {
    return std::string(ICSVDataBase::path) + table.FileName();
}

// True only when the whole text is one int: "-5" passes, while "", "12a", " 7", "+3" and a number
// beyond the range of int do not.
bool isInteger(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool hasColumn(const ICSVDataBase& table, std::string_view name) {
    const std::vector<std::string> columns = table.ColumnNames();
    return std::find(columns.begin(), columns.end(), name) != columns.end();
}

/// Load problems, required columns; false when the table is missing (nothing more to check).
bool checkCommon(const ICSVDataBase& table, std::initializer_list<std::string_view> columns,
                 wm::ContentReport& report) {
    const std::string file = fileOf(table);
    if (!table.FileFound()) {
        report.problem(file, "missing");
        return false;
    }
    // Load problems are passed on without ending the check, so the rows that did load are still
    // examined.
    for (const std::string& p : table.LoadProblems())
        report.problem(file, p);
    for (std::string_view c : columns) {
        if (!hasColumn(table, c)) report.problemf(file, "no column \"{}\"", c);
    }
    return true;
}

/// The game builds ids as 1 … row count: the rows must carry exactly those ids, in order.
void checkSequentialIds(const ICSVDataBase& table, wm::ContentReport& report) {
    const std::vector<std::string>& ids = table.GetIDList();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // Positions count from 0 and ids from 1. With the ids "1", "3" the second row is reported
        // as "3" where "2" was expected; a repeated id is caught by the same comparison.
        if (ids[k] != std::to_string(k + 1))
            report.problemf(fileOf(table), "row {} has the id \"{}\"; expected \"{}\"", k + 1, ids[k], k + 1);
    }
}

void checkNotEmpty(const ICSVDataBase& table, std::string_view column, const std::string& id,
                   wm::ContentReport& report) {
    if (table.GetProperty(column, id).empty())
        report.problemf(fileOf(table), "row \"{}\": column \"{}\" is empty", id, column);
}

/// Every row's `column` names an asset the catalog has. Empty cells are checked elsewhere.
void checkAssetColumn(const ICSVDataBase& table, std::string_view column, wm::ContentReport& report) {
    wm::AssetDatabase& assets = wm::AssetDatabase::instance();
    for (const std::string& id : table.GetIDList()) {
        const std::string key = table.GetProperty(column, id);
        if (key.empty()) continue;
        // The key is resolved without loading the asset for use, and the reason for a failure goes
        // into the report.
        if (std::string why; !assets.resolvesKey(key, &why))
            report.problemf(fileOf(table), "row \"{}\", column \"{}\": {}", id, column, why);
    }
}

void checkCharData(wm::ContentReport& report) {
    CharData& table = CharData::Instance();
    // Reloading the shared instance makes the check judge the file as it is now; later checks that
    // use the same instance then see these rows too.
    table.Reload();
    if (!checkCommon(table, {"CharName", "PrefabName", "SpriteName", "UnlockLv"}, report)) return;
    // Needs its own test, since the loops below find nothing to report in a table without rows.
    if (table.GetDataRow() == 0) report.problem(fileOf(table), "no characters");
    checkSequentialIds(table, report);
    for (const std::string& id : table.GetIDList()) {
        checkNotEmpty(table, "PrefabName", id, report);
        checkNotEmpty(table, "SpriteName", id, report);
        if (!isInteger(table.GetUnlockLv(id)))
            report.problemf(fileOf(table), "row \"{}\": UnlockLv \"{}\" is not an integer", id,
                            table.GetUnlockLv(id));
    }
    // SpriteName is left out here because its cell is only part of a key; checkDerivedAssets adds
    // the atlas and tests the result.
    checkAssetColumn(table, "PrefabName", report);
}

void checkElementData(wm::ContentReport& report) {
    ElementData& table = ElementData::Instance();
    table.Reload();
    if (!checkCommon(table, {"ElementType", "ElementName", "SlotVFX", "UnlockPercentAdd"}, report)) return;
    const std::string file = fileOf(table);
    // The table needs one column for each character slot type, so a new name in kCharSlotTypeNames
    // also needs a column in the file.
    for (std::string_view slot : kCharSlotTypeNames) {
        if (!hasColumn(table, slot)) report.problemf(file, "no column \"{}\"", slot);
    }
    // Together with the sequence check below this pins the ids to exactly "1" to "12".
    if (table.GetDataRow() != kElementCount)
        report.problemf(file, "{} elements; expected ids 1 to {}", table.GetDataRow(), kElementCount);
    checkSequentialIds(table, report);
    std::set<std::string> types;
    for (const std::string& id : table.GetIDList()) {
        const std::string type = table.GetElementType(id);
        if (type.empty())
            report.problemf(file, "row \"{}\": no ElementType", id);
        else if (!types.insert(type).second)
            report.problemf(file, "row \"{}\": ElementType \"{}\" repeats", id, type);
        checkNotEmpty(table, "ElementName", id, report);
        if (!isInteger(table.GetUnlockPercentAdd(id)))
            report.problemf(file, "row \"{}\": UnlockPercentAdd \"{}\" is not an integer", id,
                            table.GetUnlockPercentAdd(id));
    }
    checkAssetColumn(table, "SlotVFX", report);
}

// Hat ids may have gaps, so there is no sequence check as for characters and elements. Of the
// cells, only SpriteName must be filled in; HatName and PrefabName need just their columns.
void checkHatData(wm::ContentReport& report) {
    HatData& table = HatData::Instance();
    table.Reload();
    if (!checkCommon(table, {"HatName", "PrefabName", "SpriteName"}, report)) return;
    const std::vector<std::string>& ids = table.GetIDList();
    // Every player owns hat "1" from the start.
    if (std::find(ids.begin(), ids.end(), "1") == ids.end()) report.problem(fileOf(table), "no hat \"1\"");
    for (const std::string& id : ids) {
        if (!isInteger(id) || id == "0")
            report.problemf(fileOf(table), "hat id \"{}\" is not a positive number", id);
        checkNotEmpty(table, "SpriteName", id, report);
    }
}

void checkLevelData(wm::ContentReport& report) {
    LevelData& table = LevelData::Instance();
    table.Reload();
    if (!checkCommon(table, {"EnemyName", "EnemyCharId", "EnemyPrefabName", "ElementNum"}, report)) return;
    const std::string file = fileOf(table);
    // Taken from the character table that checkCharData has reloaded. If it has no rows, the
    // EnemyCharId of every level row examined below is reported.
    const std::vector<std::string>& charIds = CharData::Instance().GetIDList();
    const std::vector<std::string>& ids = table.GetIDList();
    // Walks the expected ids instead of the rows present, which is how a missing level is noticed.
    // Rows with other ids skip these tests, but their prefab is still checked after the loop.
    for (int lv = 0; lv < kLevelRows; ++lv) {
        const std::string id = std::to_string(lv);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            report.problemf(file, "no row \"{}\" (levels {} mod {})", id, lv, kLevelRows);
            // Without the row its cells cannot be judged, and testing them would only add more
            // findings for the same gap.
            continue;
        }
        checkNotEmpty(table, "EnemyPrefabName", id, report);
        const std::string num = table.GetEnemyElementNum(id);
        // Compared as text, so "01" or "2.0" is refused as well.
        if (num != "1" && num != "2")
            report.problemf(file, "row \"{}\": ElementNum \"{}\" is not 1 or 2", id, num);
        const std::string charId = table.GetEnemyCharId(id);
        if (std::find(charIds.begin(), charIds.end(), charId) == charIds.end())
            report.problemf(file, "row \"{}\": EnemyCharId \"{}\" is no character", id, charId);
    }
    checkAssetColumn(table, "EnemyPrefabName", report);
}

void checkAdConfigData(wm::ContentReport& report) {
    AdConfigData& table = AdConfigData::Instance();
    table.Reload();
    // No column is required by name; instead each column present must name an advert channel.
    if (!checkCommon(table, {}, report)) return;
    const std::string file = fileOf(table);
    for (const std::string& column : table.ColumnNames()) {
        AdChannelsType channel{};
        // Only the success of the parse counts; the parsed channel is not used.
        if (!TryParse(column, channel)) report.problemf(file, "column \"{}\" names no channel", column);
    }
    const std::vector<std::string>& ids = table.GetIDList();
    // The spots are checked in both directions: each known spot needs a row, and below each row
    // must name a known spot. A misspelt row therefore shows up twice, once as a missing spot and
    // once as an unknown name.
    for (std::string_view spot : kADSpotNames) {
        if (std::find(ids.begin(), ids.end(), spot) == ids.end())
            report.problemf(file, "no row \"{}\"", spot);
    }
    for (const std::string& id : ids) {
        ADSpot spot{};
        if (!TryParse(id, spot)) report.problemf(file, "row \"{}\" names no advert spot", id);
        for (const std::string& column : table.ColumnNames()) {
            const std::string cell = table.GetProperty(column, id);
            ADType type{};
            // An empty cell is allowed; any text in it must name an advert type.
            if (!cell.empty() && !TryParse(cell, type))
                report.problemf(file, "row \"{}\", column \"{}\": \"{}\" names no advert type", id, column,
                                cell);
        }
    }
}

/// An asset the game loads by a key built from a table cell: the character and hat icons, and
/// for each element type its icon, its level modifier and its skin material.
struct DerivedAssetRule {
    // A function instead of a reference, so building the rule array at program start does not
    // touch the tables; each is fetched when its rule is checked.
    ICSVDataBase& (*table)();
    std::string_view column;
    // A plain function pointer, so a lambda given here must capture nothing.
    std::string (*key)(const std::string& cell);
};

// This wrapper and the two below exist for their return type: a pointer to a function returning
// CharData& does not convert to one returning ICSVDataBase&, so Instance cannot be put in the
// rules directly.
ICSVDataBase& charTable() {
    return CharData::Instance();
}
ICSVDataBase& hatTable() {
    return HatData::Instance();
}
ICSVDataBase& elementTable() {
    return ElementData::Instance();
}

// One cell can lead to several assets. The element type "Fire" is checked as "UI_Elements_Fire" in
// the GameUISprites atlas, as "Modifier_Element_Fire" and as "Element_Skin_Material_Fire_Old".
// Prefixes and atlas names are taken from ResourcesMgr where it has them, so a change there is
// followed here.
const DerivedAssetRule kDerivedAssets[] = {
    {charTable, "SpriteName",
     [](const std::string& c) { return wm::makeSpriteKey(ResourcesMgr::kSpriteAtlas, c); }},
    {hatTable, "SpriteName",
     [](const std::string& c) { return wm::makeSpriteKey(ResourcesMgr::kHatSpriteAtlas, c); }},
    {elementTable, "ElementType",
     [](const std::string& c) { return wm::makeSpriteKey(ResourcesMgr::kSpriteAtlas, "UI_Elements_" + c); }},
    {elementTable, "ElementType", [](const std::string& c) { return ResourcesMgr::kLevelElementPrefix + c; }},
    {elementTable, "ElementType", ResourcesMgr::ElementSkinMaterialName},
};

/// Every asset a table row leads to is in the catalog (empty cells are reported elsewhere).
void checkDerivedAssets(wm::ContentReport& report) {
    wm::AssetDatabase& assets = wm::AssetDatabase::instance();
    for (const DerivedAssetRule& rule : kDerivedAssets) {
        const ICSVDataBase& table = rule.table();
        // A missing file was already reported by the table's own check.
        if (!table.FileFound()) continue;
        for (const std::string& id : table.GetIDList()) {
            const std::string cell = table.GetProperty(rule.column, id);
            if (cell.empty()) continue;
            if (std::string why; !assets.resolvesKey(rule.key(cell), &why))
                report.problemf(fileOf(table), "row \"{}\", column \"{}\": {}", id, rule.column, why);
        }
    }
}

/// The document at `path` as JSON; nothing (reported) when it is missing or no JSON object.
std::optional<wm::json::Json> document(std::string_view path, wm::ContentReport& report) {
    const std::optional<std::string> text = wm::AssetDatabase::instance().loadResourceText(path);
    if (!text) {
        report.problem(std::string(path), "missing");
        return std::nullopt;
    }
    // Parsing runs without exceptions: broken text yields a discarded value, which the next test
    // turns into a finding.
    wm::json::Json doc = wm::json::Json::parse(*text, nullptr, false);
    // A valid list or a bare number is refused too, because the callers look up fields by name.
    if (doc.is_discarded() || !doc.is_object()) {
        report.problem(std::string(path), "not a JSON object");
        return std::nullopt;
    }
    return doc;
}

template <class T> void checkRecordDocument(std::string_view path, wm::ContentReport& report) {
    const std::optional<wm::json::Json> doc = document(path, report);
    if (!doc) return;
    // The probe exists only to see whether the document maps onto T; its values are thrown away.
    T probe{};
    std::string error;
    if (!wm::json::fromJson(*doc, probe, error)) report.problem(std::string(path), error);
    // Runs even when the mapping failed, so a misspelt field name is listed next to the error it
    // may have caused.
    for (const std::string& key : wm::json::unknownFields<T>(*doc))
        report.problemf(std::string(path), "unknown field \"{}\"", key);
}

void checkCompanyInfo(wm::ContentReport& report) {
    constexpr std::string_view path = "Data/Json/CompanyInfo";
    const std::optional<wm::json::Json> doc = document(path, report);
    if (!doc) return;
    const std::string file(path);
    const auto plan = doc->find("planName");
    const auto params = doc->find("companyInfoParams");
    // The order of the tests matters: the field must exist and be an integer before its value is
    // read, since reading a text as int would throw.
    if (plan == doc->end() || !plan->is_number_integer() || plan->get<int>() < 0 || plan->get<int>() > 2)
        return report.problem(file, "planName must be 0, 1 or 2");
    if (params == doc->end() || !params->is_array())
        return report.problem(file, "companyInfoParams must be a list");
    const auto index = static_cast<std::size_t>(plan->get<int>());
    // planName is an index into the list, counted from 0: the value 2 needs at least three
    // entries.
    if (index >= params->size())
        report.problemf(file, "planName {} has no entry in companyInfoParams ({} entries)", index,
                        params->size());
    // All entries are checked, not just the one planName selects, so switching the plan later
    // brings no untested entry into use.
    for (std::size_t i = 0; i < params->size(); ++i) {
        for (const auto& [key, value] : (*params)[i].items()) {
            if (!value.is_string()) report.problemf(file, "companyInfoParams[{}].{} is not a text", i, key);
        }
    }
}

void checkVodm(wm::ContentReport& report) {
    constexpr std::string_view path = "Data/Json/vodm";
    const std::optional<wm::json::Json> doc = document(path, report);
    if (!doc) return;
    const std::string file(path);
    static constexpr std::string_view kPairs[] = {"limit_AD", "loop_S", "loop_L"};
    for (const std::string_view channel : {"vivo", "oppo", "dy", "mi"}) {
        const auto it = doc->find(channel);
        // A channel may be absent; only those present are checked.
        if (it == doc->end()) continue;
        if (!it->is_object()) {
            report.problemf(file, "\"{}\" is not an object", channel);
            continue;
        }
        for (const auto& [key, value] : it->items()) {
            if (!value.is_string()) {
                report.problemf(file, "{}.{} is not a text", channel, key);
                continue;
            }
            const std::string text = value.get<std::string>();
            const bool isPair = std::find(std::begin(kPairs), std::end(kPairs), key) != std::end(kPairs);
            // The listed keys hold two values in one text, so exactly one comma is required:
            // "1,30" passes, while "1" and "1,30,5" are reported. Other keys may hold any text.
            if (isPair && std::count(text.begin(), text.end(), ',') != 1)
                report.problemf(file, "{}.{} \"{}\" is not \"flag,seconds\"", channel, key, text);
        }
    }
}

} // namespace

void checkTables(wm::ContentReport& report) {
    checkCharData(report);
    checkElementData(report);
    checkHatData(report);
    checkLevelData(report);
    checkAdConfigData(report);
    // Does not reload anything itself. The check of a table that a rule in kDerivedAssets reads
    // belongs above this call.
    checkDerivedAssets(report);
    checkRecordDocument<BuildSetting>(BuildSetting::kPath, report);
    checkRecordDocument<GameConfigData>(GameConfigData::kPath, report);
    checkCompanyInfo(report);
    checkVodm(report);
}

} // namespace wendmoor
