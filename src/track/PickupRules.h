#pragma once
/// What the pickups and element gates on the road do to the run: power level, the level's
/// jewels, the element tallies of the skin blend and the slow-down of a wrong gate. The
/// trigger components (`CrystalItemCtrl`, `PillItemCtrl`, `BarrelItemCtrl`, `RocketCtrl`,
/// `ModifierElementCtrl`) ask for their effect and write it into the run state.

#include <span>
#include <string>
#include <string_view>

namespace wendmoor {

/// The change one pickup asks for.
struct PickupEffect {
    int powerDelta = 0;
    int jewelDelta = 0;
    float element1Delta = 0;
    float element2Delta = 0;
    /// Take five ramp steps off the run speed (`SpeedDownOnce`).
    bool speedDownOnce = false;
};

/// A crystal: one power level and 3 jewels.
PickupEffect crystalEffect();
/// A pill: one power level off.
PickupEffect pillEffect();
/// An exploding barrel: three power levels off.
PickupEffect barrelEffect();
/// A rocket that reaches the runner: three power levels off.
PickupEffect rocketEffect();

/// An element gate of type `modifierType`, given the types of the picked elements (in pick
/// order; elements are compared by type). A gate of a picked type adds 2 levels and 2 to the
/// tally of the first pick of that type; any other gate takes 1 level off, 1 off each tally in
/// play (the first, and the second on a two-pick level) and slows the run once.
PickupEffect modifierEffect(std::string_view modifierType, std::span<const std::string> pickTypes);

/// A power level proposed to the run state.
struct PowerChange {
    int playerLvNum = 0;
    /// The run state took the value and raised its change event; a value below 0 is refused
    /// and leaves the level where it was.
    bool accepted = false;
};

/// The run state's rule for the power level: any value from 0 up is taken (there is no upper
/// cap), a value below 0 is refused.
PowerChange powerLevelAfter(int playerLvNum, int delta);

/// The run values a pickup changes.
struct PickupTally {
    int playerLvNum = 0;
    int curLvJewelCount = 0;
    float element1 = 0;
    float element2 = 0;
};

/// A pickup applied to the run values.
struct PickupOutcome {
    PickupTally tally;
    /// The power level's change event fired. It fires before the tallies change, so the
    /// growth display of this pickup still sees the previous tallies.
    bool levelChanged = false;
    bool speedDownOnce = false;
};

/// Applies `effect` as the pickup components do: the power level through the run state's rule,
/// then the jewels and the tallies (which may go below 0).
PickupOutcome applyPickup(const PickupTally& tally, const PickupEffect& effect);

} // namespace wendmoor
