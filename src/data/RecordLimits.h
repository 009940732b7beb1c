#pragma once
/// RecordLimits: the ranges saved progress and settings must lie in for the game to play them.
/// A loaded record is repaired into these ranges (RecordRepair), and the setters keep to them, so
/// the arithmetic built on them (health, damage, rewards, play time) cannot overflow.

namespace wendmoor {

struct RecordLimits {
    /// Highest level number: far beyond any player, small enough for every per-level formula.
    static constexpr int kMaxLevel = 99999;
    /// Highest damage and health upgrade level.
    static constexpr int kMaxSkillLv = 9999;
    /// Most jewels a player can hold; leaves room for any reward to be added.
    static constexpr int kMaxJewels = 999999999;
    /// Longest play time in seconds (about 63 years); the per-second count stops there.
    static constexpr int kMaxPlayTime = 2000000000;
    /// Highest unlock progress of an element (1 is complete; a win may carry it a little past).
    static constexpr float kMaxUnlockPercent = 100.0f;
    /// Volumes are percentages.
    static constexpr float kMaxVolume = 100.0f;
};

} // namespace wendmoor
