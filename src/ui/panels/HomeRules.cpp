#include "ui/panels/HomeRules.h"

#include <algorithm>

namespace wendmoor::home_rules {

namespace {
constexpr int kShortGap = 5;
constexpr float kShortWidth = 300;
constexpr float kLongWidth = 350;
/// Past the last unlock level the strip runs five levels toward a nominal level 6.
constexpr int kCycle = 5;
constexpr int kCycleTarget = 6;
constexpr int kPricePerGrade = 10;
constexpr int kBasePrice = 20;
constexpr int kFirstChoiceLevel = 3;
constexpr int kFirstUpgradeLevel = 2;
constexpr int kFirstUpgradeScreenLevel = 4;
constexpr float kFullMark = 0.9f;
} // namespace

MarkerLook MarkerStrip::look(int k) const {
    if (k < 0 || k >= count) return MarkerLook::Hidden;
    if (k == current) return MarkerLook::Current;
    return k > current ? MarkerLook::Passed : MarkerLook::Ahead;
}

MarkerStrip markerStrip(int level, std::span<const int> unlockLevels) {
    MarkerStrip strip;
    const auto found =
        std::find_if(unlockLevels.begin(), unlockLevels.end(), [level](int u) { return u >= level; });
    // The first unlock level has no gap before it: a level at or below it is treated as past
    // the list rather than read before the list's start.
    if (found != unlockLevels.end() && found != unlockLevels.begin()) {
        const int gap = *found - *(found - 1);
        strip.target = *found;
        strip.count = gap - 1;
        strip.width = gap == kShortGap ? kShortWidth : kLongWidth;
        strip.showBoss = true;
    } else {
        const int last = unlockLevels.empty() ? 0 : unlockLevels.back();
        level = (level - last) % kCycle + 1;
        strip.target = kCycleTarget;
        strip.count = kCycle;
        strip.width = kLongWidth;
        strip.showBoss = false;
    }
    strip.current = strip.target - level - 1;
    return strip;
}

int upgradeCost(int grade) {
    return grade * kPricePerGrade + kBasePrice;
}

bool upgradeByAdvert(int jewels, int cost) {
    return jewels < cost;
}

std::string levelRowId(int level) {
    return std::to_string(level % 30);
}

bool hasElementChoice(int level) {
    return level >= kFirstChoiceLevel;
}

bool showsUpgradeButtons(int level) {
    return level >= kFirstUpgradeLevel;
}

bool showsUpgradeScreen(bool isRestart, int level) {
    return isRestart && level >= kFirstUpgradeScreenLevel;
}

bool isFullLevel(float barValue) {
    return barValue >= kFullMark;
}

} // namespace wendmoor::home_rules
