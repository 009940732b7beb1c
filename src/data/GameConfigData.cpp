/*
 * Loads the tuning record on first use, brings its whole numbers into range and keeps it until
 * Release. Instance and Release share the one pointer held by kept().
 */
#include "data/GameConfigData.h"

#include "platform/log/Log.h"
#include "platform/storage/ResourceRecord.h"

#include <algorithm>
#include <memory>

namespace wendmoor {
namespace {

// The static is built on the first call, so it is ready even when another file's static
// initialisation asks for the configuration.
std::unique_ptr<GameConfigData>& kept() {
    static std::unique_ptr<GameConfigData> config;
    return config;
}

/// Health, damage and the countdown stay within what the duel's arithmetic holds.
constexpr int kMaxTuningNumber = 1000000;

// A value in range passes silently; -5 becomes 0 and 2000000 becomes 1000000, each with a log
// line.
void clampTuning(int& value, const char* name) {
    const int clamped = std::clamp(value, 0, kMaxTuningNumber);
    if (clamped == value) return;
    wm::log::error("{}: {} is {}, outside 0 to {}; using {}", GameConfigData::kPath, name, value,
                   kMaxTuningNumber, clamped);
    value = clamped;
}

} // namespace

GameConfigData& GameConfigData::Instance() {
    if (!kept()) {
        kept() = std::make_unique<GameConfigData>();
        GameConfigData& c = *kept();
        wm::readResourceRecord(kPath, c);
        clampTuning(c.playerOriAttackNum, "playerOriAttackNum");
        clampTuning(c.enemyOriAttackNum, "enemyOriAttackNum");
        clampTuning(c.playerOriMaxHp, "playerOriMaxHp");
        clampTuning(c.enemyOriMaxHp, "enemyOriMaxHp");
        clampTuning(c.maxCountDownTime, "maxCountDownTime");
    }
    return *kept();
}

// Destroys the object, so references obtained from Instance() earlier must not be used afterwards.
void GameConfigData::Release() {
    kept().reset();
}

} // namespace wendmoor
