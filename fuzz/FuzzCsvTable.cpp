// The CSV table loader on any text: splitting, the header, skipped rows, duplicate ids and
// lookups of every cell it accepted.

#include "data/ICSVDataBase.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

struct Table : wendmoor::ICSVDataBase {
    void load(std::string_view text) { InitDataFromText("Fuzz", text); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wm::log::setEcho(false);
    Table table;
    table.load(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> columns = table.ColumnNames();
    for (const std::string& id : table.GetIDList()) {
        for (const std::string& column : columns) {
            (void)table.GetProperty(column, id);
            (void)table.GetPropertyToInt(column, id);
            (void)table.GetPropertyToFloat(column, id);
            (void)table.GetPropertyToBool(column, id);
        }
    }
    return 0;
}
