#pragma once
/// ADType: the kinds of advert a placement can get. The "_End" members only travel in close
/// requests; SceneVideoAD, NativeStartAD, NativeAD_L and SplashStart are the large kinds.

#include "core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace wendmoor {

enum class ADType : std::int32_t {
    NoAd,
    RewardVideoAD,
    SceneVideoAD,
    CPAD,
    NativeStartAD,
    NativeEndAD,
    BannerStartAD,
    BannerEndAD,
    NativeAD_L,
    InsertAD,
    NativeAD_M,
    NativeAD_S,
    NativeAD_L_End,
    NativeAD_M_End,
    NativeAD_S_End,
    SplashStart,
};

inline constexpr std::array<std::string_view, 16> kADTypeNames = {
    "NoAd",           "RewardVideoAD",  "SceneVideoAD",   "CPAD",        "NativeStartAD", "NativeEndAD",
    "BannerStartAD",  "BannerEndAD",    "NativeAD_L",     "InsertAD",    "NativeAD_M",    "NativeAD_S",
    "NativeAD_L_End", "NativeAD_M_End", "NativeAD_S_End", "SplashStart",
};

inline std::string_view NameOf(ADType value) {
    return enum_names::nameOf(kADTypeNames, value);
}
inline bool TryParse(std::string_view text, ADType& out) {
    return enum_names::tryParse(kADTypeNames, text, out);
}

/// Whether `type` is one of the large kinds that the ad scheduler may substitute.
inline bool IsLargeADType(ADType type) {
    return type == ADType::SceneVideoAD || type == ADType::NativeStartAD || type == ADType::NativeAD_L ||
           type == ADType::SplashStart;
}

} // namespace wendmoor
