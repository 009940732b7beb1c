// Content tables and saved records: table lookups (one hash lookup, no parsing), loading the
// element table, and one atomic save of the progress record.

#include "data/ElementData.h"
#include "data/PlayerData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/storage/DataFolder.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void useShippedContent() {
    wm::AssetDatabase::instance().setContentRoot(std::filesystem::path(WM_SOURCE_DIR) / "content");
}

void BM_TableLookup(benchmark::State& state) {
    useShippedContent();
    wendmoor::ElementData& table = wendmoor::ElementData::Instance();
    table.Reload();
    std::uint64_t allocations = 0;
    std::int64_t lookups = 0;
    int id = 0;
    for (auto _ : state) {
        // The scope opens before the key is built, so an allocation made by the string itself
        // would count towards the lookup too.
        const wm::bench::AllocationScope scope;
        const std::string idText = id < 9 ? std::string(1, static_cast<char>('1' + id)) : "12";
        benchmark::DoNotOptimize(table.GetSlotName(idText, wendmoor::CharSlotType::Slot_Spine2_Back_02));
        allocations += scope.count();
        ++lookups;
        // id runs from 0 to 9 and round again: 0 gives "1", 8 gives "9" and 9 takes the other
        // branch and gives "12", so one key in ten has two characters.
        id = (id + 1) % 10;
    }
    state.counters["allocs_per_lookup"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(lookups));
}
BENCHMARK(BM_TableLookup);

void BM_LoadElementTable(benchmark::State& state) {
    useShippedContent();
    wendmoor::ElementData& table = wendmoor::ElementData::Instance();
    for (auto _ : state)
        table.Reload();
}
BENCHMARK(BM_LoadElementTable)->Unit(benchmark::kMicrosecond);

void BM_SaveProgressRecord(benchmark::State& state) {
    useShippedContent();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wendmoor-bench-data";
    // Leftovers of an interrupted run go first, so the saves start in an empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    wm::setDataDir(folder);
    wendmoor::PlayerData data;
    // Raised before each call, so the saves get 1, 2, 3 and so on, and no two in a row carry the
    // same count.
    int jewels = 0;
    for (auto _ : state)
        data.curJewelCount(++jewels); // serialise, write, fsync, rename, fsync folder
    // The override goes before the folder does, or later code in this process would still be
    // pointed at a deleted directory.
    wm::DataFolder::clearOverride();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveProgressRecord)->Unit(benchmark::kMicrosecond);

} // namespace
