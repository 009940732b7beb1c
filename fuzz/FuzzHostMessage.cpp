// Host messages on any bytes: "object\nmethod\nargument" posted to the engine as the host
// posts them, delivered at the next frame to the host settings bridge and the advert
// scheduler with every method they take.

#include "host/ADInterface.h"
#include "host/PlatformSetting.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wm::log::setEcho(false);
    char folder[] = "/tmp/wm-fuzz-host-XXXXXX";
    if (::mkdtemp(folder)) wm::setDataDir(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t a = input.find('\n');
    const std::size_t b = a == std::string_view::npos ? a : input.find('\n', a + 1);
    if (b == std::string_view::npos) return 0;
    wm::Engine engine;
    engine.createObject(wendmoor::PlatformSetting::kObjectName).addComponent<wendmoor::PlatformSetting>();
    engine.createObject(wendmoor::ADInterface::kObjectName).addComponent<wendmoor::ADInterface>();
    engine.frame(1.0f / 30.0f);
    engine.postMessage(std::string(input.substr(0, a)), std::string(input.substr(a + 1, b - a - 1)),
                       std::string(input.substr(b + 1)));
    engine.frame(1.0f / 30.0f);
    return 0;
}
