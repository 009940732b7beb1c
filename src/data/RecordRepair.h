#pragma once
/// RecordRepair: the rules a loaded record must meet for the game to play it. A value outside
/// them is repaired to its nearest playable value (the rest of the record is kept as it is), and
/// each repair adds one line naming the field, what it held and what it became.

#include "data/PlayerDataParam.h"
#include "data/SettingDataParam.h"

#include <string>
#include <vector>

namespace wendmoor {

/// What the progress rules check against: the rows of the character and element tables.
struct ProgressTables {
    int charRows = 0;
    /// The element table's type names, in row order (id k + 1 at position k).
    std::vector<std::string> elementTypes;

    /// The shipped tables (CharData, ElementData).
    static ProgressTables current();
};

/// Repairs a progress record read from a file; appends one line per repair to `lines`.
void repairProgress(PlayerDataParam& record, const ProgressTables& tables, std::vector<std::string>& lines);

/// Repairs a settings record read from a file; appends one line per repair to `lines`.
void repairSettings(SettingDataParam& record, std::vector<std::string>& lines);

} // namespace wendmoor
