/*
 * Checks the arithmetic of pickups and element gates without a scene. Effects come from functions
 * such as barrelEffect() or modifierEffect(), which yield plain deltas, and applyPickup() turns a
 * tally and an effect into a new tally plus flags for a level change and a slowdown. The last case
 * chains many gates by feeding each resulting tally into the next call and compares the end with
 * the power ceiling.
 */
#include "track/PickupRules.h"

#include "player/PlayerRules.h"
#include "track/TrackRules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendmoor {
namespace {

using Types = std::vector<std::string>;

TEST(Pickups, PowerLevelNeverGoesBelowZero) {
    // A loss that would pass zero is refused whole and not cut to fit: the barrel takes 3, so a
    // level of 2 stays 2 while 3 drops to 0. The event flag follows the actual change, so a
    // refused loss reports none.
    const struct {
        const char* what;
        PickupEffect effect;
        int before;
        int after;
        bool event;
    } cases[] = {
        {"barrel at 2 stays 2", barrelEffect(), 2, 2, false},
        {"barrel at 3 reaches 0", barrelEffect(), 3, 0, true},
        {"rocket at 1 stays 1", rocketEffect(), 1, 1, false},
        {"pill at 2 gives 1", pillEffect(), 2, 1, true},
        {"pill at 0 stays 0", pillEffect(), 0, 0, false},
        {"crystal at 0 gives 1", crystalEffect(), 0, 1, true},
        {"no upper cap", crystalEffect(), 40, 41, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PickupOutcome out = applyPickup({.playerLvNum = c.before}, c.effect);
        EXPECT_EQ(out.tally.playerLvNum, c.after);
        EXPECT_EQ(out.levelChanged, c.event);
    }
}

TEST(Pickups, CrystalAddsALevelAndThreeJewels) {
    const PickupOutcome out = applyPickup({.playerLvNum = 3, .curLvJewelCount = 30}, crystalEffect());
    EXPECT_EQ(out.tally.playerLvNum, 4);
    EXPECT_EQ(out.tally.curLvJewelCount, 33);
    EXPECT_FALSE(out.speedDownOnce);
}

// One gate met with a given list of picks, and the deltas expected for the power level and the two
// element tallies.
struct GateCase {
    const char* what;
    const char* gate;
    Types picks;
    int power;
    float e1;
    float e2;
    bool slow;
};

TEST(ElementGates, EffectByTypeOnOneAndTwoPickLevels) {
    // A match adds 2 to the power and to the tally of the matching pick, the first one when both
    // picks are equal. A miss takes 1 from the power and from the tally of each pick, so with one
    // pick the second tally stays at 0. An empty list behaves like a miss with one pick.
    const GateCase cases[] = {
        {"one pick, right type", "Fire", {"Fire"}, 2, 2, 0, false},
        {"one pick, wrong type", "Ice", {"Fire"}, -1, -1, 0, true},
        {"two picks, second type", "Ice", {"Fire", "Ice"}, 2, 0, 2, false},
        {"two picks, first type", "Fire", {"Fire", "Ice"}, 2, 2, 0, false},
        {"two picks, wrong type", "Water", {"Fire", "Ice"}, -1, -1, -1, true},
        {"two picks of one type", "Fire", {"Fire", "Fire"}, 2, 2, 0, false},
        {"no picks count as wrong", "Fire", {}, -1, -1, 0, true},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PickupEffect e = modifierEffect(c.gate, c.picks);
        EXPECT_EQ(e.powerDelta, c.power);
        EXPECT_EQ(e.element1Delta, c.e1);
        EXPECT_EQ(e.element2Delta, c.e2);
        EXPECT_EQ(e.speedDownOnce, c.slow);
        EXPECT_EQ(e.jewelDelta, 0);
    }
}

TEST(ElementGates, WrongGateAtZeroStillLowersTheTalliesAndSlows) {
    // Starts from an all-zero tally. The power level refuses to go below zero, but the element
    // tallies have no such floor and reach -1.
    const PickupOutcome out = applyPickup({}, modifierEffect("Water", Types{"Fire", "Ice"}));
    EXPECT_EQ(out.tally.playerLvNum, 0);
    EXPECT_FALSE(out.levelChanged);
    EXPECT_EQ(out.tally.element1, -1.0f);
    EXPECT_EQ(out.tally.element2, -1.0f);
    EXPECT_TRUE(out.speedDownOnce);
}

TEST(ElementGates, EightyPercentOfTheCorrectGatesFillTheDisplay) {
    for (int slots = 1; slots <= 20; ++slots) {
        SCOPED_TRACE(testing::Message() << slots << " correct slots");
        const int ceiling = powerCeiling(slots);
        // Adding 9 before dividing rounds up: for 7 slots, 65 / 10 gives 6 gates. At 2 levels a
        // gate that makes 12, above the ceiling of 11; for 10 slots, 8 gates make exactly 16.
        const int gates = (8 * slots + 9) / 10; // 80 %, rounded up to whole gates
        PickupTally tally;
        for (int g = 0; g < gates; ++g)
            tally = applyPickup(tally, modifierEffect("Fire", Types{"Fire"})).tally;
        EXPECT_GE(tally.playerLvNum, ceiling);
        EXPECT_EQ(effectControlValue(tally.playerLvNum, ceiling), 1.1f);
    }
}

} // namespace
} // namespace wendmoor
