#pragma once
/// Counts heap allocations in a benchmark program: every call into the C allocator (operator new
/// included, which goes through it), from any library and any thread.

#include <cstdint>

namespace wm::bench {

/// Allocations since the program started.
std::uint64_t allocationCount();

/// Allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start_(allocationCount()) {}
    std::uint64_t count() const { return allocationCount() - start_; }

private:
    std::uint64_t start_;
};

} // namespace wm::bench
