// The advert parameters document on any bytes, read as the local "Data/Json/vodm" and as the
// host's answer, then put in force for the channel.

#include "host/ADInterface.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wm::log::setEcho(false);
    char folder[] = "/tmp/wm-fuzz-ads-XXXXXX";
    if (::mkdtemp(folder)) wm::setDataDir(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    wm::Engine engine;
    auto& ads = engine.createObject(wendmoor::ADInterface::kObjectName).addComponent<wendmoor::ADInterface>();
    ads.ReadDocument(text, (data[0] & 1) != 0);
    ads.UpdateCurAdVodmData();
    (void)ads.CurrentRecord().Summary();
    return 0;
}
