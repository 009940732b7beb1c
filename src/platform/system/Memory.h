#pragma once
/// Memory: what the process holds and handing freed memory back to the system.
///
/// The C allocator keeps the pages of what was freed for reuse: loading a scene (its documents
/// parsed, its images decoded) and the graphics driver's first draws (its shader compiler)
/// leave megabytes of freed heap that stay resident for the rest of the run. The app calls
/// tuneAllocator() once at start-up and lets a FreedMemoryReturn hand those pages back once
/// each load has settled.

#include <cstddef>
#include <functional>
#include <istream>
#include <limits>
#include <map>
#include <string>

namespace wm::memory {

/// Sets the allocator up for a long-lived app: blocks from kLargeBlockBytes up get mappings of
/// their own, returned to the system when they are freed (by default the threshold grows to
/// the largest block freed so far, so a decoded image's worth of later blocks land in the heap
/// and stay). Nothing where the allocator has no such setting.
void tuneAllocator();
inline constexpr std::size_t kLargeBlockBytes = 256 * 1024;
/// Free memory at the top of the heap is kept up to this much instead of being handed back at
/// once (what the allocator allows itself once its own thresholds have grown).
inline constexpr std::size_t kKeptHeapTopBytes = 32 * 1024 * 1024;

/// Hands the pages of freed heap memory back to the system (they stay usable: a later
/// allocation simply faults them in again). Nothing where the allocator cannot.
void returnFreedMemory();

/// The bytes the heap holds freed (the allocator's own count over its arenas): memory that
/// returnFreedMemory can hand back, or that later allocations reuse. 0 where it cannot tell.
std::size_t freeHeapBytes();

/// Decides when to return freed memory: once a scene load has finished and the new scene has
/// drawn `settleFrames` frames (its first frames still build its meshes and the driver's
/// shader variants), once after the first frames of the app, and after a later frame that
/// compiled shaders (a scene meets new materials as it plays; each compile sets the driver's
/// compiler up again). Once settled it also looks every `checkFrames` frames at the heap's
/// free bytes (`freeBytes`) and returns them when kFreedBytes more lie freed than the fewest it
/// saw since it last returned: the driver compiles variants of its programs on their first
/// draws in a new state, which the app cannot see. Never while a load is pending, never twice
/// for one load.
class FreedMemoryReturn {
public:
    explicit FreedMemoryReturn(int settleFrames = kSettleFrames, int checkFrames = kCheckFrames,
                               std::function<std::size_t()> freeBytes = freeHeapBytes)
        : settleFrames_(settleFrames), checkFrames_(checkFrames), freeBytes_(std::move(freeBytes)) {}
    static constexpr int kSettleFrames = 30;
    static constexpr int kCheckFrames = 30;
    static constexpr std::size_t kFreedBytes = 1024 * 1024;

    /// A frame was drawn; `loading` while a scene load is pending, `compiled` when it compiled
    /// shaders. True when memory should be returned now: the caller lets go of what it can (the
    /// shader compiler), calls returnFreedMemory, then returned().
    bool frameDrawn(bool loading, bool compiled = false);
    /// The memory was returned: the heap's free bytes now are what later frees are counted from.
    void returned();

private:
    int settleFrames_;
    int checkFrames_;
    std::function<std::size_t()> freeBytes_;
    /// Frames drawn since the last load finished (or since the start); -1 once returned.
    int settled_ = 0;
    /// Frames since the heap was last looked at, and the fewest free bytes it held since the
    /// memory was last returned.
    int sinceCheck_ = 0;
    std::size_t fewestFree_ = std::numeric_limits<std::size_t>::max();
};

/// The process's resident memory as the kernel counts it, in kB.
struct Resident {
    long nowKb = 0;
    long peakKb = 0;
};
/// From /proc/self/status; zeros where there is none.
Resident resident();

/// Resident kB per mapping name in a /proc/PID/smaps text: a file's path ("/usr/lib/libm.so.6"),
/// "[heap]", "[stack]", and "[anonymous]" for mappings without a name. The pages of one file's
/// mappings (code, data) are added together.
std::map<std::string, long> residentByMapping(std::istream& smaps);

} // namespace wm::memory
