#pragma once
/// AdChannelsType: the distribution channels. The member names are the column names of the
/// advert table.

#include "core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace wendmoor {

enum class AdChannelsType : std::int32_t {
    IOS,
    VIVO,
    OPPO,
    DOUYIN,
    XIAOMI,
    HUAWEI,
    HUAWEI_HAIWAI,
};

inline constexpr std::array<std::string_view, 7> kAdChannelsTypeNames = {
    "IOS", "VIVO", "OPPO", "DOUYIN", "XIAOMI", "HUAWEI", "HUAWEI_HAIWAI",
};

inline std::string_view NameOf(AdChannelsType value) {
    return enum_names::nameOf(kAdChannelsTypeNames, value);
}
inline bool TryParse(std::string_view text, AdChannelsType& out) {
    return enum_names::tryParse(kAdChannelsTypeNames, text, out);
}

} // namespace wendmoor
