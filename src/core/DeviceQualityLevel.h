#pragma once
/// DeviceQualityLevel: the quality class of the device, stored once in the settings record.
/// Null means no classification has been stored yet.

#include <cstdint>

namespace wendmoor {

enum class DeviceQualityLevel : std::int32_t { Null = 0, Low = 1, Middle = 2, High = 3 };

} // namespace wendmoor
