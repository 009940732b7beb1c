#pragma once
/// The home panel's and the HUD's rules as plain functions: the strip of level markers that
/// leads to the next character unlock, the upgrade prices, the level table row of a level,
/// which screen a level shows before its run, and the power bar's full mark.

#include <span>
#include <string>

namespace wendmoor::home_rules {

/// The levels at which characters unlock, in order.
inline constexpr int kUnlockEnemyLevels[] = {1, 6, 11, 17, 23};

/// How one marker of the strip is drawn.
enum class MarkerLook { Hidden, Current, Passed, Ahead };

/// The marker strip shown on the home panel of one level (levels 3 and up).
struct MarkerStrip {
    /// The character-unlock level the strip leads to.
    int target = 0;
    /// Markers shown; marker k stands for level target − 1 − k.
    int count = 0;
    /// Width of the strip in canvas units (its height is 150).
    float width = 0;
    /// Index of the marker of the level being played; −1 on an unlock level itself.
    int current = -1;
    /// The picture of the character to unlock is shown (the list of unlocks is not exhausted).
    bool showBoss = false;

    /// The look of marker `k`.
    MarkerLook look(int k) const;
};

/// The strip for `level` over the unlock levels `unlockLevels`. Past the last unlock level the
/// strip repeats in cycles of five levels, with no character at its end.
MarkerStrip markerStrip(int level, std::span<const int> unlockLevels = kUnlockEnemyLevels);

/// The jewel price of the next upgrade at upgrade level `grade`.
int upgradeCost(int grade);

/// The upgrade is sold for an advert instead of jewels when the player cannot pay.
bool upgradeByAdvert(int jewels, int cost);

/// The level table's row of `level` (level mod 30, in decimal: level 30 reads row "0").
std::string levelRowId(int level);

/// Levels 1 and 2 have no element choice: the home panel hides its bottom area and places
/// element "1" or "2" itself.
bool hasElementChoice(int level);

/// The upgrade buttons show from level 2 on.
bool showsUpgradeButtons(int level);

/// A restart or next level from level 4 on shows the upgrade screen before the home panel.
bool showsUpgradeScreen(bool isRestart, int level);

/// The power bar counts as full (glow and pulsing label) from 90 % on.
bool isFullLevel(float barValue);

} // namespace wendmoor::home_rules
