#pragma once
/// Member names of ADSpot: what the host receives and what the advert table's rows are keyed by.
/// The table lists every placement the game knows, also those a build does not request yet.

#include "core/ADSpot.h"
#include "core/EnumNames.h"

#include <array>
#include <string_view>

namespace wendmoor {

inline constexpr std::array<std::string_view, 18> kADSpotNames = {
    "GameHomePanel",
    "GameUnlockPanel",
    "GameRebornPanel",
    "GameWinPanel",
    "GameLosePanel",
    "GameRunLosePanel",
    "GameElementUnlockPanel",
    "FreeMultReward",
    "FreeReborn",
    "FreeGet",
    "FreeUnlock",
    "FreeUnlockAdd",
    "FreeDamageSkillUpgrade",
    "FreeHpSkillUpgrade",
    "OpenChest",
    "FreeUseElement",
    "Banner",
    "LoopNative_L",
};

inline std::string_view NameOf(ADSpot value) {
    return enum_names::nameOf(kADSpotNames, value);
}
inline bool TryParse(std::string_view text, ADSpot& out) {
    return enum_names::tryParse(kADSpotNames, text, out);
}

} // namespace wendmoor
