// Saved records on any bytes: parsing, the lenient mapping and the repairs of the progress and
// settings records. Whatever the input, the repaired record written back must read again with
// nothing left to repair — a repair that does not hold would keep a file aside on every start.

#include "data/PlayerDataParam.h"
#include "data/RecordRepair.h"
#include "data/SettingDataParam.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonMapping.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

wendmoor::ProgressTables tables() {
    wendmoor::ProgressTables t;
    t.charRows = 6;
    for (const char* type : {"Fire", "Ice", "Thunder", "Wind", "Stone", "Water"})
        t.elementTypes.emplace_back(type);
    return t;
}

template <class Param, class Repair> void check(const wm::json::Tree& doc, Repair repair) {
    Param record{};
    wm::json::ReadIssues issues;
    wm::json::fromJsonLenient(doc, record, issues);
    if (issues.unrecognised) return;
    repair(record, issues.lines);

    const std::string written = wm::json::toJsonText(record);
    std::string error;
    const std::optional<wm::json::Tree> again = wm::json::parseText(written, error);
    if (!again) {
        std::fprintf(stderr, "a repaired record does not parse: %s\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    Param reread{};
    wm::json::ReadIssues second;
    wm::json::fromJsonLenient(*again, reread, second);
    repair(reread, second.lines);
    if (!second.lines.empty() || wm::json::toJsonText(reread) != written) {
        std::fprintf(stderr, "a repaired record needs repairs again: %s\n%s\n",
                     second.lines.empty() ? "(text differs)" : second.lines.front().c_str(), written.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wm::log::setEcho(false);
    static const wendmoor::ProgressTables kTables = tables();
    std::string error;
    const std::optional<wm::json::Tree> doc =
        wm::json::parseText(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!doc || !doc->is_object()) return 0;
    check<wendmoor::PlayerDataParam>(*doc, [](wendmoor::PlayerDataParam& r, std::vector<std::string>& lines) {
        wendmoor::repairProgress(r, kTables, lines);
    });
    check<wendmoor::SettingDataParam>(*doc, wendmoor::repairSettings);
    return 0;
}
