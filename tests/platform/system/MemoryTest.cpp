#include "platform/system/Memory.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace wm::memory {
namespace {

struct ReturnCase {
    const char* name;
    /// One letter a drawn frame: L while a scene load is pending, C for one that compiled
    /// shaders, F for one after which a megabyte more of the heap lies freed, R for one that
    /// took a megabyte of the freed heap into use again, . otherwise.
    const char* frames;
    int settleFrames;
    /// The frames (from 0) at which the freed memory is returned.
    std::vector<int> returns;
    /// Every how many frames the heap's free bytes are looked at once settled.
    int checkFrames = 1000;
};

class FreedMemoryReturnTest : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(FreedMemoryReturnTest, ReturnsOnceEachLoadHasSettled) {
    const ReturnCase& c = GetParam();
    std::size_t freeBytes = 10 * FreedMemoryReturn::kFreedBytes;
    FreedMemoryReturn schedule(c.settleFrames, c.checkFrames, [&] { return freeBytes; });
    std::vector<int> returned;
    for (int i = 0; c.frames[i]; ++i) {
        if (c.frames[i] == 'F') freeBytes += FreedMemoryReturn::kFreedBytes;
        if (c.frames[i] == 'R') freeBytes -= FreedMemoryReturn::kFreedBytes;
        if (schedule.frameDrawn(c.frames[i] == 'L', c.frames[i] == 'C')) {
            returned.push_back(i);
            schedule.returned();
        }
    }
    EXPECT_EQ(returned, c.returns);
}

INSTANTIATE_TEST_SUITE_P(
    Memory, FreedMemoryReturnTest,
    ::testing::Values(ReturnCase{"AfterTheFirstFrames", "........", 3, {2}},
                      ReturnCase{"NeverWhileLoading", "LLLLLL", 2, {}},
                      ReturnCase{"AfterEachLoad", "...LL....L....", 2, {1, 6, 11}},
                      // A load that begins before the start has settled puts the return off until it is over.
                      ReturnCase{"ALoadRestartsTheCount", ".L.L...", 3, {6}},
                      ReturnCase{"NotAgainWithoutALoad", "..........", 1, {0}},
                      // Compiles while a scene settles are handed back with the rest; later ones at once.
                      ReturnCase{"CompilesWhileSettlingWait", "CC.C....", 5, {4}},
                      ReturnCase{"EachLaterCompile", ".....C..CC.", 2, {1, 5, 8, 9}},
                      ReturnCase{"ACompileBetweenLoadsWaitsForTheLastToSettle", "...LCL....", 2, {1, 7}},
                      // Freed memory is returned at the next look at the heap once settled...
                      ReturnCase{"FreedMemoryAtTheNextLook", "...F....F.", 1, {0, 3, 9}, 3},
                      ReturnCase{"FreedWhileSettlingGoesWithTheSettling", "FF..F.", 3, {2, 4}, 1},
                      ReturnCase{"FreedDuringALoadWaitsForItsSettling", "..LFL...", 2, {1, 6}, 1},
                      // ...counted from the least the heap held freed since it was returned: pages
                      // taken into use again and freed again are resident again.
                      ReturnCase{"ReusedAndFreedAgainIsReturned", ".RF...", 1, {0, 2}, 1}),
    [](const ::testing::TestParamInfo<ReturnCase>& p) { return std::string(p.param.name); });

TEST(Memory, ResidentByMappingAddsEachFilesPages) {
    std::istringstream smaps(R"(55d0c0a00000-55d0c0a21000 r--p 00000000 fe:00 131  /opt/game/bin/app
Size:                132 kB
Rss:                 120 kB
Pss:                  60 kB
VmFlags: rd mr mw me dw sd
55d0c0a21000-55d0c0b00000 r-xp 00021000 fe:00 131  /opt/game/bin/app
Rss:                 800 kB
55d0c2000000-55d0c4000000 rw-p 00000000 00:00 0    [heap]
Rss:               30000 kB
7f0000000000-7f0000800000 rw-p 00000000 00:00 0
Rss:                8192 kB
7f0000800000-7f0000900000 rw-p 00000000 00:00 0
Rss:                  16 kB
7f0001000000-7f0001001000 r--s 00000000 00:1a 77   /tmp/a cache (deleted)
Rss:                   4 kB
7ffd00000000-7ffd00021000 rw-p 00000000 00:00 0    [stack]
Rss:                  64 kB
)");
    const std::map<std::string, long> byMapping = residentByMapping(smaps);
    const std::map<std::string, long> expected{{"/opt/game/bin/app", 920},
                                               {"[heap]", 30000},
                                               {"[anonymous]", 8208},
                                               {"/tmp/a cache (deleted)", 4},
                                               {"[stack]", 64}};
    EXPECT_EQ(byMapping, expected);
}

TEST(Memory, ResidentOfThisProcessIsCounted) {
    const Resident now = resident();
    EXPECT_GT(now.nowKb, 0);
    EXPECT_GE(now.peakKb, now.nowKb);
}

#if defined(__GLIBC__)
// What the allocator keeps after a load: a large hole of freed small blocks below a block still
// in use, which freeing alone never hands back (and which the allocator counts as freed).
TEST(Memory, FreedHeapBelowALiveBlockIsReturned) {
    constexpr std::size_t kBlock = 4096;
    constexpr std::size_t kBlocks = 16384; // 64 MB
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(kBlocks);
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlock]);
        std::memset(blocks.back().get(), 1, kBlock);
    }
    // The last block made lies above the others: kept, it holds the hole open.
    const std::unique_ptr<char[]> pin = std::move(blocks.back());
    const std::size_t freeBefore = freeHeapBytes();
    blocks.clear();
    EXPECT_GE(freeHeapBytes() - freeBefore, std::size_t(48) << 20)
        << "the allocator counts the hole as freed";
    const long kept = resident().nowKb;
    returnFreedMemory();
    const long returned = resident().nowKb;
    EXPECT_GT(kept - returned, 48 * 1024) << "kept " << kept << " kB, after returning " << returned << " kB";
}
#endif

} // namespace
} // namespace wm::memory
