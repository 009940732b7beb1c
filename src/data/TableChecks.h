#pragma once
/// Content checks of the game's tables and documents: every CSV table under "Data/CSV/", the
/// configuration documents "Config/BuildSetting" and "Config/GameConfigData", and the JSON
/// documents "Data/Json/CompanyInfo" and "Data/Json/vodm". Each problem names the resource.

namespace wm {
class ContentReport;
}

namespace wendmoor {

/// Loads every table and document again from the current content root and adds each rule
/// violation to `report` (missing files, duplicate ids, short rows, ids that are not the row
/// numbers the game builds, a level table without a row for every level mod 30, element ids
/// other than 1 to 12, cells that name nothing, documents that do not map).
void checkTables(wm::ContentReport& report);

} // namespace wendmoor
