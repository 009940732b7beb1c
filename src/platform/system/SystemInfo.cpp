#include "platform/system/SystemInfo.h"

#include "platform/crypto/Md5.h"

#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace wm {
namespace {

int physicalMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

/// A stable identifier of this machine for this app, or "" when the system has none. The
/// system's machine identifier is not handed out as it is: it is digested with the app's name.
std::string machineIdentifier() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return crypto::md5Hex("wendmoor:" + id);
    }
    return "";
}

} // namespace

SystemInfo SystemInfo::fromMachine() {
    SystemInfo info;
    if (const int mb = physicalMemoryMB(); mb > 0) info.systemMemoryMB = mb;
    if (const unsigned n = std::thread::hardware_concurrency(); n > 0)
        info.processorCount = static_cast<int>(n);
    info.deviceUniqueIdentifier = machineIdentifier();
    // Without an operating-system identifier the device still needs a stable text.
    if (info.deviceUniqueIdentifier.empty()) info.deviceUniqueIdentifier = "0000000000000000";
    return info;
}

SystemInfo& SystemInfo::current() {
    static SystemInfo info = fromMachine();
    return info;
}

void SystemInfo::reset() {
    current() = fromMachine();
}

} // namespace wm
