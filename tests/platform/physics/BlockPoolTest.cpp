/*
 * Tests the physics block pool directly and then under a running world. The direct test writes to
 * blocks of many sizes at once, gives them back and asks again, watching the counts of blocks in
 * use and of heap requests. The world test repeats a burst of falling pieces and expects both
 * counts to settle after the first round. The counts belong to the whole pool, so they are
 * compared with an earlier reading and not with fixed numbers.
 */
#include "platform/physics/BlockPool.h"

#include "PhysicsFixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace wm {
namespace {

namespace pool = physics::block_pool;
using test::PhysicsFixture;

TEST(BlockPool, BlocksAreAlignedApartAndReusedOnceGivenBack) {
    struct Request {
        std::size_t size;
        std::size_t alignment;
        /// Served by the heap each time (too large, or aligned wider than the pool's blocks).
        bool fromHeap;
    };
    // The sizes sit on and around 16 and 1024 bytes, where rounding mistakes would show. Of the
    // last two, one goes to the heap for its size and the other for its alignment of 64.
    const Request requests[] = {
        {1, 16, false},    {15, 16, false},     {16, 16, false},     {17, 16, false},
        {100, 4, false},   {1000, 16, false},   {1024, 16, false},   {1025, 16, false},
        {5000, 16, false}, {300000, 16, false}, {2000000, 16, true}, {48, 64, true},
    };
    // Each block gets its own byte value, 1 to 12, so a write that strays into a neighbour is
    // noticed there.
    const auto fill = [](void* block, std::size_t size, std::size_t seed) {
        std::memset(block, static_cast<int>(seed & 0xFF), size);
    };
    const auto intact = [](const void* block, std::size_t size, std::size_t seed) {
        const auto* bytes = static_cast<const unsigned char*>(block);
        for (std::size_t i = 0; i < size; ++i)
            if (bytes[i] != static_cast<unsigned char>(seed & 0xFF)) return false;
        return true;
    };

    // Blocks may already be in use from elsewhere, so later counts are taken relative to this one.
    const pool::Usage start = pool::usage();
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < std::size(requests); ++i) {
        const Request& r = requests[i];
        void* block = pool::allocate(r.size, r.alignment);
        ASSERT_NE(block, nullptr) << r.size;
        // Sixteen is the least alignment handed out: a request for 4 must still get 16, and one
        // for 64 gets 64.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % std::max<std::size_t>(r.alignment, 16), 0u)
            << r.size << " bytes aligned to " << r.alignment;
        fill(block, r.size, i + 1);
        blocks.push_back(block);
    }
    // Every block whole after all of them were written: none overlaps another or its header.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_TRUE(intact(blocks[i], requests[i].size, i + 1)) << requests[i].size;
    EXPECT_EQ(pool::usage().blocksInUse, start.blocksInUse + blocks.size());
    for (void* block : blocks)
        pool::release(block);
    // Releasing null is accepted and must not change the count.
    pool::release(nullptr);
    EXPECT_EQ(pool::usage().blocksInUse, start.blocksInUse);

    // The same requests again take from the heap only what the pool does not keep.
    const std::size_t heapBefore = pool::usage().heapRequests;
    std::size_t heapOnes = 0;
    blocks.clear();
    for (const Request& r : requests) {
        blocks.push_back(pool::allocate(r.size, r.alignment));
        heapOnes += r.fromHeap ? 1 : 0;
    }
    EXPECT_EQ(pool::usage().heapRequests, heapBefore + heapOnes);
    for (void* block : blocks)
        pool::release(block);
}

using BlockPoolWorld = PhysicsFixture;

TEST_F(BlockPoolWorld, PiecesThatComeAndGoTakeNothingMoreFromTheHeap) {
    // The road is built and settled before the first reading, so its own blocks are part of the
    // baseline.
    road(0, 10, 40, 8);
    step(2);
    std::size_t heapAfterFirst = 0;
    std::size_t inUseAfterFirst = 0;
    for (int round = 0; round < 30; ++round) {
        // A burst: a few loose pieces with bodies of their own, falling onto the road.
        std::vector<SceneObject*> pieces;
        for (int i = 0; i < 6; ++i) {
            // The pieces stand 1 apart at x from -3 to 2 and are 0.5 wide, so they start clear of
            // each other.
            SceneObject& piece = box("Piece", Vec3(static_cast<float>(i) - 3, 2, 10), Vec3(0.5f));
            body(piece, 0.2f);
            pieces.push_back(&piece);
        }
        step(20);
        for (SceneObject* piece : pieces) {
            EXPECT_LT(piece->transform().position().y, 2.0f) << "round " << round << ": the piece fell";
            engine.destroy(*piece);
        }
        step(2);
        // The road has no body, so the count falls to zero once the pieces are gone.
        EXPECT_EQ(world().bodyCount(), 0u);
        const pool::Usage now = pool::usage();
        // The first round may still grow the pool. Its figures become the mark that the other 29
        // rounds must match exactly, so even one block lost per round would show.
        if (round == 0) {
            heapAfterFirst = now.heapRequests;
            inUseAfterFirst = now.blocksInUse;
            continue;
        }
        EXPECT_EQ(now.heapRequests, heapAfterFirst) << "round " << round;
        EXPECT_EQ(now.blocksInUse, inUseAfterFirst)
            << "round " << round << ": every piece's blocks came back";
    }
}

} // namespace
} // namespace wm
