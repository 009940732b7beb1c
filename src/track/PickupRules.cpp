/*
 * Computes pickup results from values alone, without touching the scene or the run state. An
 * effect function supplies the deltas; applyPickup adds them to a copy of the tally and sends the
 * power level through powerLevelAfter, which may refuse it. The caller stores the outcome.
 */
#include "track/PickupRules.h"

namespace wendmoor {
namespace {

constexpr int kGateGain = 2;
constexpr int kGateLoss = 1;

} // namespace

PickupEffect crystalEffect() {
    return {.powerDelta = 1, .jewelDelta = 3};
}

PickupEffect pillEffect() {
    return {.powerDelta = -1};
}

PickupEffect barrelEffect() {
    return {.powerDelta = -3};
}

PickupEffect rocketEffect() {
    return {.powerDelta = -3};
}

PickupEffect modifierEffect(std::string_view modifierType, std::span<const std::string> pickTypes) {
    const bool twoPicks = pickTypes.size() >= 2;
    const bool first = !pickTypes.empty() && modifierType == pickTypes[0];
    const bool second = twoPicks && modifierType == pickTypes[1];
    PickupEffect effect;
    // When both picks share the gate's type, first wins, so only element1 gains 2 and element2
    // stays put.
    if (first || second) {
        effect.powerDelta = kGateGain;
        (first ? effect.element1Delta : effect.element2Delta) = static_cast<float>(kGateGain);
        return effect;
    }
    effect.powerDelta = -kGateLoss;
    effect.element1Delta = -static_cast<float>(kGateLoss);
    if (twoPicks) effect.element2Delta = -static_cast<float>(kGateLoss);
    effect.speedDownOnce = true;
    return effect;
}

PowerChange powerLevelAfter(int playerLvNum, int delta) {
    const int proposed = playerLvNum + delta;
    // A refused loss is dropped whole, not clamped: level 2 with -3 proposes -1 and stays at 2.
    if (proposed < 0) return {playerLvNum, false};
    return {proposed, true};
}

PickupOutcome applyPickup(const PickupTally& tally, const PickupEffect& effect) {
    PickupOutcome out{tally};
    // A zero delta bypasses the rule, so levelChanged stays false.
    if (effect.powerDelta != 0) {
        const PowerChange change = powerLevelAfter(tally.playerLvNum, effect.powerDelta);
        out.tally.playerLvNum = change.playerLvNum;
        out.levelChanged = change.accepted;
    }
    out.tally.curLvJewelCount += effect.jewelDelta;
    out.tally.element1 += effect.element1Delta;
    out.tally.element2 += effect.element2Delta;
    out.speedDownOnce = effect.speedDownOnce;
    return out;
}

} // namespace wendmoor
