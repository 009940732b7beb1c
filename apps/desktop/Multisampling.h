#pragma once
/// Multisampling of the desktop game's frame: the samples per pixel the window or the offscreen
/// target asks for, set on the command line or chosen by the device class.

#include "core/DeviceQualityLevel.h"

#include <optional>

namespace wendmoor::desktop {

/// Samples per pixel when the device class does not turn multisampling off.
constexpr int kDefaultMultisamples = 4;

/// `requested` when the command line gave one (0 is off); otherwise none on Low, where every
/// pixel's cost counts, and kDefaultMultisamples on Middle and High (and before classifying).
constexpr int multisampleCount(std::optional<int> requested, DeviceQualityLevel level) {
    if (requested) return *requested;
    return level == DeviceQualityLevel::Low ? 0 : kDefaultMultisamples;
}

} // namespace wendmoor::desktop
