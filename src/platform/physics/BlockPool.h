#pragma once
/// BlockPool: where Bullet's objects and arrays and the world's own entries live. A freed block
/// waits in a list of its size for the next request of that size, and new blocks are cut from
/// large regions, so adding and removing colliders and bodies while a level plays (a rocket, a
/// wall bursting into pieces) allocates nothing from the heap once a region has room. Internal
/// to the physics module; safe from any thread.

#include <cstddef>

namespace wm::physics::block_pool {

/// Routes Bullet's allocations here. Idempotent; done before the first Bullet object is made
/// (at program start and again by every world).
void install();

/// A block of at least `size` bytes aligned to `alignment` (at most 16 is served from the
/// pool; more goes to the heap, as do blocks larger than the largest size kept).
void* allocate(std::size_t size, std::size_t alignment = 16);
/// Gives back a block from allocate (nullptr is ignored).
void release(void* block);

/// What the pool holds, for tests: blocks handed out now, and regions and large blocks taken
/// from the heap so far.
struct Usage {
    std::size_t blocksInUse = 0;
    std::size_t heapRequests = 0;
};
Usage usage();

} // namespace wm::physics::block_pool
