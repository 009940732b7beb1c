#pragma once
/// Counts heap allocations in a benchmark program: every call into the C allocator (operator new
/// included, which goes through it), from any library and any thread.

#include <cstdint>

namespace wm::bench {

/// Allocations since the program started.
std::uint64_t allocationCount();

/// While on, each allocation's call stack is recorded (a bench that looks for the allocations
/// of its steady frames turns it on around them).
void traceAllocations(bool on);
/// Writes the `top` call stacks that allocated most since tracing began to standard error, as
/// raw frames (`addr2line -f -C -e BINARY OFFSET` names them), most frequent first, and starts
/// the count afresh.
void printAllocationSites(int top);

/// Allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start_(allocationCount()) {}
    std::uint64_t count() const { return allocationCount() - start_; }

private:
    std::uint64_t start_;
};

} // namespace wm::bench
