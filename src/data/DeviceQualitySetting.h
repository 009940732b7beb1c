#pragma once
/// DeviceQualitySetting: classifies the device once per installation into a quality level and
/// stores it in the settings record.

#include "core/DeviceQualityLevel.h"
#include "core/SingletonBase.h"

namespace wm {
struct SystemInfo;
}

namespace wendmoor {

class DeviceQualitySetting : public SingletonBase<DeviceQualitySetting> {
public:
    DeviceQualityLevel curDeviceQualityLevel = DeviceQualityLevel::High;

    /// Called on every load of the main scene: when the settings record holds no level yet,
    /// classifies the device and stores the result there (which saves the record).
    void Init();
    /// Classifies the current device, keeps the result in curDeviceQualityLevel and returns it.
    DeviceQualityLevel GetQualityLevel();
    bool IsLowQuality() const { return curDeviceQualityLevel == DeviceQualityLevel::Low; }
    bool IsHighQuality() const { return curDeviceQualityLevel == DeviceQualityLevel::High; }

    /// The rules, first match wins: Low for an OpenGL ES 2 device or any interface but OpenGL
    /// ES 3; Middle for at most 180 MB graphics memory, at most 1024 MB memory or one processor;
    /// High otherwise.
    static DeviceQualityLevel Classify(const wm::SystemInfo& info);
};

} // namespace wendmoor
