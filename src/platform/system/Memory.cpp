#include "platform/system/Memory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wm::memory {

void tuneAllocator() {
#if defined(__GLIBC__)
    // Setting the threshold also stops it from growing with every large block freed.
    mallopt(M_MMAP_THRESHOLD, int(kLargeBlockBytes));
    // That fixes the trim threshold too, at its small default: the graphics driver frees
    // megabytes of small blocks at the top of the heap each frame, which were then handed back
    // and faulted in again every frame (about 900 page faults a frame in bench-gl's played
    // frame). Freed memory is still handed back once a load has settled (returnFreedMemory).
    mallopt(M_TRIM_THRESHOLD, int(kKeptHeapTopBytes));
#endif
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::size_t freeHeapBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

bool FreedMemoryReturn::frameDrawn(bool loading, bool compiled) {
    if (loading) {
        settled_ = 0;
        return false;
    }
    if (settled_ >= 0) {
        // Compiles while settling are handed back with the rest.
        if (++settled_ < settleFrames_) return false;
        settled_ = -1;
        return true;
    }
    if (compiled) return true;
    if (!freeBytes_ || ++sinceCheck_ < checkFrames_) return false;
    sinceCheck_ = 0;
    const std::size_t free = freeBytes_();
    fewestFree_ = std::min(fewestFree_, free);
    return free - fewestFree_ >= kFreedBytes;
}

void FreedMemoryReturn::returned() {
    sinceCheck_ = 0;
    fewestFree_ = freeBytes_ ? freeBytes_() : 0;
}

Resident resident() {
    Resident out;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // "VmRSS:    123456 kB"
        const auto value = [&] { return std::atol(line.c_str() + line.find(':') + 1); };
        if (line.starts_with("VmRSS:")) out.nowKb = value();
        if (line.starts_with("VmHWM:")) out.peakKb = value();
    }
    return out;
}

std::map<std::string, long> residentByMapping(std::istream& smaps) {
    std::map<std::string, long> out;
    std::string line;
    std::string name;
    bool inMapping = false;
    while (std::getline(smaps, line)) {
        // A mapping's header: "7f12a000-7f12b000 r-xp 00000000 fe:00 1234   /usr/lib/libm.so.6";
        // its fields follow, one per line: "Rss:   120 kB".
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode;
        fields >> range;
        const std::size_t dash = range.find('-');
        if (dash != std::string::npos && dash > 0 && range.back() != ':' &&
            range.find_first_not_of("0123456789abcdef-") == std::string::npos) {
            fields >> perms >> offset >> device >> inode;
            name.clear();
            std::getline(fields >> std::ws, name);
            if (name.empty()) name = "[anonymous]";
            inMapping = true;
            continue;
        }
        if (inMapping && range == "Rss:") {
            long kb = 0;
            fields >> kb;
            out[name] += kb;
        }
    }
    return out;
}

} // namespace wm::memory
