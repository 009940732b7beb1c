#include "support/AllocCounter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <execinfo.h>
#include <unistd.h>

// The C library's own allocator under its internal names: the functions below stand in for
// malloc and friends in the whole program, so allocations from C code and from libraries that
// bypass operator new (the physics library's aligned allocator) are counted too.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<std::uint64_t> gAllocations{0};

// Call stacks of allocations, counted in a fixed table so recording one allocates nothing.
constexpr int kDepth = 14;
constexpr std::size_t kSites = 1024;
struct Site {
    std::uint64_t hash = 0;
    std::uint64_t count = 0;
    int depth = 0;
    std::array<void*, kDepth> frames{};
};
std::array<Site, kSites> gSites;
std::atomic<bool> gTracing{false};
thread_local bool tInTrace = false;

void record() {
    if (tInTrace) return;
    tInTrace = true;
    std::array<void*, kDepth + 2> raw{};
    const int n = backtrace(raw.data(), static_cast<int>(raw.size()));
    // The first two frames are this function and the hook that called it.
    const int depth = std::max(0, n - 2);
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(raw[i + 2])) * 1099511628211ull;
    for (std::size_t probe = 0; probe < kSites; ++probe) {
        Site& site = gSites[(hash + probe) % kSites];
        if (site.count == 0) {
            site.hash = hash;
            site.depth = depth;
            std::copy(raw.begin() + 2, raw.begin() + 2 + depth, site.frames.begin());
        }
        if (site.hash == hash) {
            ++site.count;
            break;
        }
    }
    tInTrace = false;
}

void counted() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTracing.load(std::memory_order_relaxed)) record();
}
} // namespace

void wm::bench::traceAllocations(bool on) {
    if (on) {
        // The first backtrace loads the unwinder, which allocates: not inside the hook.
        std::array<void*, 2> warm{};
        backtrace(warm.data(), 2);
    }
    gTracing.store(on, std::memory_order_relaxed);
}

void wm::bench::printAllocationSites(int top) {
    std::array<const Site*, kSites> order{};
    std::size_t used = 0;
    for (const Site& site : gSites)
        if (site.count > 0) order[used++] = &site;
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(used),
              [](const Site* a, const Site* b) { return a->count > b->count; });
    for (std::size_t i = 0; i < used && i < static_cast<std::size_t>(top); ++i) {
        std::fprintf(stderr, "--- %llu allocations from:\n",
                     static_cast<unsigned long long>(order[i]->count));
        std::fflush(stderr);
        backtrace_symbols_fd(const_cast<void* const*>(order[i]->frames.data()), order[i]->depth,
                             STDERR_FILENO);
    }
    gSites.fill(Site{});
}

std::uint64_t wm::bench::allocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

extern "C" {

void* malloc(std::size_t size) {
    counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    counted();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
    counted();
    return __libc_realloc(p, size);
}

void free(void* p) {
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    counted();
    void* p = __libc_memalign(alignment, size);
    if (!p && size != 0) return ENOMEM;
    *out = p;
    return 0;
}

} // extern "C"
