/*
 * Checks how a player's power number, picks and level turn into what is displayed: effect value,
 * hair, locomotion, skin controls, slot decoration, material names, model yaw and camera position.
 * Each test passes plain values to a rule function and compares the returned value, so the tests
 * share no state and can run in any order. Several tables have rows on both sides of a threshold,
 * so a moved threshold can show up as a failed row.
 */
#include "player/PlayerRules.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wendmoor {
namespace {

struct GrowthCase {
    int n;
    int max;
    float effect;
    bool hideHair;
    GrowthMoveSwitch moveSwitch; // for the first pick "5"
};

// The expected effect is n / max × 1.1 with the ratio held at 1: 11 of 16 gives 0.6875 × 1.1 =
// 0.75625, and 40 of 16 gives 1.1. Rows 11 and 12 show that hair and locomotion have different
// thresholds: at 0.75625 the hair is already hidden but nothing has switched, at 0.825 both have
// happened.
TEST(GrowthDisplay, EffectValueHairAndLocomotionByPowerLevel) {
    const GrowthCase cases[] = {
        {0, 16, 0.0f, false, GrowthMoveSwitch::None},     {8, 16, 0.55f, false, GrowthMoveSwitch::None},
        {11, 16, 0.75625f, true, GrowthMoveSwitch::None}, {12, 16, 0.825f, true, GrowthMoveSwitch::Fly},
        {15, 16, 1.03125f, true, GrowthMoveSwitch::Fly},  {16, 16, 1.1f, true, GrowthMoveSwitch::Fly},
        {40, 16, 1.1f, true, GrowthMoveSwitch::Fly}, // beyond the ceiling stays full
        {53, 55, 1.06f, true, GrowthMoveSwitch::Fly},     {55, 55, 1.1f, true, GrowthMoveSwitch::Fly},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " of " << c.max);
        const GrowthDisplay d =
            growthDisplay({.playerLvNum = c.n, .playerLvMaxNum = c.max, .firstPickId = "5"});
        EXPECT_FLOAT_EQ(d.effectControlValue, c.effect);
        EXPECT_EQ(d.hideHair, c.hideHair);
        EXPECT_EQ(d.moveSwitch, c.moveSwitch);
    }
}

// 12 / 16 is exactly 0.75 in a float, so only the product is rounded. The comparison is exact
// because EXPECT_FLOAT_EQ accepts neighbouring floats and would not notice a different way of
// calculating.
TEST(GrowthDisplay, EffectValueIsSinglePrecision) {
    // 12 / 16 × 1.1 in single precision lies just above 0.825, which the duel's rounding sees.
    EXPECT_EQ(effectControlValue(12, 16), 0.75f * 1.1f);
    // Widened to double so that the tiny excess over 0.825 counts; a tolerant float comparison
    // would call the two equal.
    EXPECT_GT(static_cast<double>(effectControlValue(12, 16)), 0.825);
}

TEST(GrowthDisplay, LocomotionModeByFirstPickedElement) {
    const struct {
        const char* id;
        GrowthMoveSwitch expected;
    } cases[] = {
        {"1", GrowthMoveSwitch::Fly},      {"5", GrowthMoveSwitch::Fly},
        {"7", GrowthMoveSwitch::Fly},      {"11", GrowthMoveSwitch::Fly},
        {"3", GrowthMoveSwitch::HardRun},  {"8", GrowthMoveSwitch::HardRun},
        {"10", GrowthMoveSwitch::HardRun}, {"12", GrowthMoveSwitch::HardRun},
        {"2", GrowthMoveSwitch::None},     {"4", GrowthMoveSwitch::None},
        {"13", GrowthMoveSwitch::None},    {"", GrowthMoveSwitch::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(growthMoveSwitchFor(c.id), c.expected);
        // 16 of 16 gives an effect value of 1.1, well past the switching threshold, so here the
        // result depends on the id alone.
        EXPECT_EQ(growthDisplay({.playerLvNum = 16, .playerLvMaxNum = 16, .firstPickId = c.id}).moveSwitch,
                  c.expected);
    }
    // Id "1" would fly at full power, but 11 of 16 is only 0.75625, so the id is not enough
    // without the power.
    EXPECT_EQ(growthDisplay({.playerLvNum = 11, .playerLvMaxNum = 16, .firstPickId = "1"}).moveSwitch,
              GrowthMoveSwitch::None)
        << "no switch at 0.8 or below";
}

// Each control is its tally / ceiling × a factor that depends on the pick count: 8 / 16 × 1.1 =
// 0.55 with one pick, 8 / 16 × 1.4 = 0.7 with two. The second control does the same with element2,
// 4 / 16 × 1.1 = 0.275.
TEST(GrowthDisplay, SkinControlsUseTheElementTalliesAndPickCount) {
    const GrowthDisplay one =
        growthDisplay({.playerLvNum = 8, .playerLvMaxNum = 16, .element1 = 8, .element2 = 4, .pickCount = 1});
    EXPECT_FLOAT_EQ(one.control1, 0.55f);
    EXPECT_FLOAT_EQ(one.control2, 0.275f);
    const GrowthDisplay two =
        growthDisplay({.playerLvNum = 8, .playerLvMaxNum = 16, .element1 = 8, .element2 = 4, .pickCount = 2});
    EXPECT_FLOAT_EQ(two.control1, 0.7f);
    EXPECT_FLOAT_EQ(two.control2, 0.35f);
    const GrowthDisplay negative = growthDisplay({.playerLvNum = 0, .playerLvMaxNum = 16, .element1 = -2});
    EXPECT_FLOAT_EQ(negative.control1, -0.1375f) << "the tallies may go below 0 and are not clamped";
    const GrowthDisplay beyond = growthDisplay({.playerLvNum = 40, .playerLvMaxNum = 16, .element1 = 40});
    EXPECT_FLOAT_EQ(beyond.control1, 2.75f) << "only the effect value is clamped";
}

// Unguarded float division would give NaN for 0 / 0 and infinity for 3 / 0 or the tallies of 2, so
// both values of n are needed.
TEST(GrowthDisplay, CeilingZeroShowsAnEmptyDisplayInsteadOfDividingByZero) {
    for (int n : {0, 3}) {
        const GrowthDisplay d = growthDisplay(
            {.playerLvNum = n, .playerLvMaxNum = 0, .element1 = 2, .element2 = 2, .firstPickId = "1"});
        EXPECT_EQ(d.effectControlValue, 0.0f);
        EXPECT_EQ(d.control1, 0.0f);
        EXPECT_EQ(d.control2, 0.0f);
        EXPECT_FALSE(d.hideHair);
        EXPECT_EQ(d.moveSwitch, GrowthMoveSwitch::None);
        // slotGrowth takes the ceiling as its own argument, so its zero case is checked
        // separately.
        const SlotGrowth slot = slotGrowth(n, 0.0f);
        EXPECT_EQ(slot.scale, 0.0f);
        EXPECT_FALSE(slot.showVfx);
    }
}

// Scale is n / 16 × 0.2 and is not capped, as 24 gives 0.3. The effect needs strictly more than
// half: 8 of 16 is off, 9 is on. The last row goes back to 8 after 24 and expects it off again.
TEST(SlotGrowth, DecorationScaleAndBackEffectFollowHalfPower) {
    const struct {
        int n;
        float scale;
        bool vfx;
    } cases[] = {{0, 0.0f, false}, {8, 0.1f, false}, {9, 0.1125f, true},
                 {16, 0.2f, true}, {24, 0.3f, true}, {8, 0.1f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const SlotGrowth g = slotGrowth(c.n, 16.0f);
        EXPECT_FLOAT_EQ(g.scale, c.scale);
        EXPECT_EQ(g.showVfx, c.vfx);
    }
}

TEST(ElementSkin, MaterialNameByType) {
    EXPECT_EQ(elementSkinMaterialName("Fire"), "Element_Skin_Material_Fire_Old");
    EXPECT_EQ(elementSkinMaterialName("Ice"), "Element_Skin_Material_Ice_Old");
    EXPECT_EQ(elementSkinMaterialName("Water"), "Element_Skin_Material_Water");
    EXPECT_EQ(elementSkinMaterialName("fire"), "Element_Skin_Material_fire") << "types compare exactly";
}

// The comparison is on the text, not on a number: "02" and "2 " could both be parsed as 2, yet
// they must be rejected.
TEST(ElementSkin, SecondSkinOnlyWhenTheTableSaysTwo) {
    EXPECT_TRUE(isDoubleElementLevel("2"));
    for (const char* text : {"1", "", "02", "2 ", "3"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(isDoubleElementLevel(text));
    }
}

// Levels 1 and 2 face 0 in each row. Level 3 stays at 180 even after a finished level, while level
// 4 is the lowest row that turns to -120, and only with afterFinished set; levels 5 and 7 without
// it give 180.
TEST(HeroModel, YawByLevelAndLoad) {
    const struct {
        int lv;
        bool firstLoad;
        bool afterFinished;
        float yaw;
    } cases[] = {
        {4, false, true, -120.0f}, // next level after a finished one
        {9, false, true, -120.0f}, {3, false, true, 180.0f},  {3, true, false, 180.0f},
        {7, true, false, 180.0f},  {5, false, false, 180.0f}, // replaced in the shop
        {1, true, false, 0.0f},    {2, false, true, 0.0f},    {2, false, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.lv << " first " << c.firstLoad);
        EXPECT_EQ(heroModelYaw(c.lv, c.firstLoad, c.afterFinished), c.yaw);
    }
}

// The model's x of 0.4 is dropped and z comes out as 0.3 in both cases. Only the height depends on
// the flag: 1.6 while steering, the model's own 1.0 when locked.
TEST(CameraTarget, CentredBehindTheModelWithEasedHeight) {
    const wm::Vec3 model{0.4f, 1.0f, 2.0f};
    const wm::Vec3 steering = cameraTargetLocal(model, 2.0f, true);
    EXPECT_FLOAT_EQ(steering.x, 0.0f);
    EXPECT_FLOAT_EQ(steering.y, 1.6f);
    EXPECT_FLOAT_EQ(steering.z, 0.3f);
    const wm::Vec3 locked = cameraTargetLocal(model, 2.0f, false);
    EXPECT_FLOAT_EQ(locked.y, 1.0f);
    EXPECT_FLOAT_EQ(locked.z, 0.3f);
}

} // namespace
} // namespace wendmoor
