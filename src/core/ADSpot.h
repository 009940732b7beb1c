#pragma once

namespace wendmoor {

/// Advert placements; the member names are what the host receives.
enum class ADSpot {
    GameHomePanel = 0,
    GameUnlockPanel = 1,
    GameRebornPanel = 2,
    GameWinPanel = 3,
    GameLosePanel = 4,
    GameRunLosePanel = 5,
    GameElementUnlockPanel = 6,
    FreeMultReward = 7,
    FreeReborn = 8,
    FreeGet = 9,
    FreeUnlock = 10,
    FreeUnlockAdd = 11,
    FreeDamageSkillUpgrade = 12,
    FreeHpSkillUpgrade = 13,
    OpenChest = 14,
    FreeUseElement = 15,
    Banner = 16,
    LoopNative_L = 17,
};

} // namespace wendmoor
