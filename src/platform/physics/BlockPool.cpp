#include "platform/physics/BlockPool.h"

#include <LinearMath/btAlignedAllocator.h>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace wm::physics::block_pool {
namespace {

// Each block starts with a header of one alignment unit naming its size class, so a block
// given back finds its list without being told its size.
constexpr std::size_t kAlign = 16;
constexpr std::size_t kHeader = kAlign;
// Sizes up to kFineLimit go in steps of kAlign; above, in powers of two up to kLargest.
constexpr std::size_t kFineLimit = 1024;
constexpr std::size_t kFineClasses = kFineLimit / kAlign;
constexpr int kCoarseClasses = 9; // 2 KiB .. 512 KiB
constexpr std::size_t kLargest = kFineLimit << kCoarseClasses;
constexpr std::size_t kClasses = kFineClasses + kCoarseClasses;
/// Marks a block taken straight from the heap (too large, or aligned wider than the pool's).
constexpr std::uint32_t kHeapBlock = 0xFFFFFFFFu;
constexpr std::uint32_t kMagic = 0x57B10C5u;
/// Regions are reserved address space; only the blocks cut from them are ever touched.
constexpr std::size_t kRegionBytes = 8u << 20;

struct Header {
    std::uint32_t magic;
    std::uint32_t sizeClass;
    /// For a heap block: what the heap returned.
    void* heapStart;
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
    FreeBlock* next;
};

std::size_t classOf(std::size_t total) {
    if (total <= kFineLimit) return (total + kAlign - 1) / kAlign - 1;
    std::size_t size = kFineLimit * 2;
    std::size_t c = kFineClasses;
    while (size < total) {
        size *= 2;
        ++c;
    }
    return c;
}

std::size_t bytesOf(std::size_t sizeClass) {
    if (sizeClass < kFineClasses) return (sizeClass + 1) * kAlign;
    return kFineLimit << (sizeClass - kFineClasses + 1);
}

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};
    char* cursor = nullptr;
    char* end = nullptr;
    Usage usage;

    void* take(std::size_t sizeClass) {
        if (FreeBlock* block = free[sizeClass]) {
            free[sizeClass] = block->next;
            return block;
        }
        const std::size_t bytes = bytesOf(sizeClass);
        if (static_cast<std::size_t>(end - cursor) < bytes) {
            // The rest of the old region is left unused; a new one is reserved.
            char* region = static_cast<char*>(std::aligned_alloc(kAlign, kRegionBytes));
            if (!region) return nullptr;
            ++usage.heapRequests;
            cursor = region;
            end = region + kRegionBytes;
        }
        void* block = cursor;
        cursor += bytes;
        return block;
    }
};

Pool& pool() {
    // Never destroyed: Bullet objects of static lifetime may give blocks back at exit.
    static Pool* p = new Pool;
    return *p;
}

void* heapBlock(std::size_t size, std::size_t alignment) {
    const std::size_t align = alignment < kAlign ? kAlign : alignment;
    void* start = std::malloc(size + kHeader + align);
    if (!start) return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(start) + kHeader;
    char* user = reinterpret_cast<char*>((address + align - 1) / align * align);
    Header* h = reinterpret_cast<Header*>(user - kHeader);
    h->magic = kMagic;
    h->sizeClass = kHeapBlock;
    h->heapStart = start;
    return user;
}

void* bulletAllocate(std::size_t size, int alignment) {
    return allocate(size, alignment > 0 ? static_cast<std::size_t>(alignment) : kAlign);
}

// Before any other static of the program can make a Bullet object.
const bool kInstalled = (install(), true);

} // namespace

void install() {
    static const bool once = [] {
        btAlignedAllocSetCustomAligned(&bulletAllocate, &release);
        return true;
    }();
    (void)once;
    (void)kInstalled;
}

void* allocate(std::size_t size, std::size_t alignment) {
    Pool& p = pool();
    if (alignment > kAlign || size > kLargest - kHeader) {
        void* block = heapBlock(size, alignment);
        std::lock_guard lock(p.mutex);
        ++p.usage.heapRequests;
        ++p.usage.blocksInUse;
        return block;
    }
    const std::size_t sizeClass = classOf(size + kHeader);
    std::lock_guard lock(p.mutex);
    char* raw = static_cast<char*>(p.take(sizeClass));
    if (!raw) return nullptr;
    ++p.usage.blocksInUse;
    Header* h = reinterpret_cast<Header*>(raw);
    h->magic = kMagic;
    h->sizeClass = static_cast<std::uint32_t>(sizeClass);
    h->heapStart = nullptr;
    return raw + kHeader;
}

void release(void* block) {
    if (!block) return;
    char* raw = static_cast<char*>(block) - kHeader;
    const Header h = *reinterpret_cast<const Header*>(raw);
    assert(h.magic == kMagic && "a block the pool did not hand out");
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    --p.usage.blocksInUse;
    if (h.sizeClass == kHeapBlock) {
        std::free(h.heapStart);
        return;
    }
    auto* f = reinterpret_cast<FreeBlock*>(raw);
    f->next = p.free[h.sizeClass];
    p.free[h.sizeClass] = f;
}

Usage usage() {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    return p.usage;
}

} // namespace wm::physics::block_pool
