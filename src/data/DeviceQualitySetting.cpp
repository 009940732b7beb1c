/*
 * Sorts the device into a quality level by its graphics interface, memory and processor count, and
 * hands the level to the settings record while that still holds Null.
 */
#include "data/DeviceQualitySetting.h"

#include "data/PlayerSettingData.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace wendmoor {

DeviceQualityLevel DeviceQualitySetting::Classify(const wm::SystemInfo& info) {
    // Works on a lower-case copy, so that the search below matches whatever case the driver
    // reports.
    std::string version = info.graphicsDeviceVersion;
    std::transform(version.begin(), version.end(), version.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (version.find("opengl es 2") != std::string::npos ||
        info.graphicsInterface != wm::GraphicsInterface::OpenGLES3)
        return DeviceQualityLevel::Low;
    // The limits are inclusive: 180 MB of graphics memory still means Middle, and High needs all
    // three figures above their limits.
    if (info.graphicsMemoryMB <= 180 || info.systemMemoryMB <= 1024 || info.processorCount <= 1)
        return DeviceQualityLevel::Middle;
    return DeviceQualityLevel::High;
}

DeviceQualityLevel DeviceQualitySetting::GetQualityLevel() {
    curDeviceQualityLevel = Classify(wm::SystemInfo::current());
    return curDeviceQualityLevel;
}

void DeviceQualitySetting::Init() {
    PlayerSettingData& settings = PlayerSettingData::Instance();
    if (settings.QualityLevel() != DeviceQualityLevel::Null) return;
    settings.QualityLevel(GetQualityLevel());
}

} // namespace wendmoor
