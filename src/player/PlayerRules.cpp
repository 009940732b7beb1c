/*
 * Computes the player's growth display, duel damage, health and model placement from plain values,
 * keeping no state between calls. The power level over its ceiling gives the effect value; that
 * value drives the hair and locomotion switches and later, passed back in through AttackInput,
 * picks the growth band that raises the base damage. Ceilings of 0 or less are caught before each
 * division, and the duel sums saturate instead of overflowing.
 */
#include "player/PlayerRules.h"

#include "platform/math/Saturating.h"

#include <array>
#include <cmath>
#include <span>

namespace wendmoor {
namespace {

/// Upper bounds of the growth bands of one range of damage upgrade levels; band i (bonus i + 1)
/// runs from above bound i − 1 (from 0 for the first) up to and including bound i.
struct DamageTier {
    int firstLevel;
    std::span<const double> bounds;
};

// Each table must ascend, since bandOf returns the first bound the value does not exceed. The last
// bound, 1.2, lies above the full effect of 1.1, so a full effect still lands in the top band.
constexpr std::array<double, 2> kTwoBands{0.5, 1.2};
constexpr std::array<double, 3> kThreeBands{0.33, 0.66, 1.2};
constexpr std::array<double, 4> kFourBands{0.25, 0.5, 0.75, 1.2};
constexpr std::array<double, 5> kFiveBands{0.2, 0.4, 0.6, 0.8, 1.2};

/// Upgrade levels from which the unrounded value is tested and the bonus grows by tens.
constexpr int kUnroundedFromLevel = 23;

const DamageTier& tierFor(int skillLv) {
    // Highest tier first, because the loop takes the first one reached: level 8 fails 12, passes 7
    // and gets four bands.
    static const std::array<DamageTier, 4> tiers{{
        {12, kFiveBands},
        {7, kFourBands},
        {2, kThreeBands},
        {0, kTwoBands},
    }};
    for (const DamageTier& tier : tiers)
        if (skillLv >= tier.firstLevel) return tier;
    return tiers.back();
}

template <class T> std::optional<int> bandOf(T value, std::span<const double> bounds) {
    // Written as a negation so that NaN is turned away along with negative values.
    if (!(value >= T(0))) return std::nullopt;
    // Bounds are converted to the value's own type. A float 0.2 then equals the bound 0.2 and
    // stays in band 1; against the double it would be slightly larger and fall into band 2.
    for (std::size_t i = 0; i < bounds.size(); ++i)
        if (value <= static_cast<T>(bounds[i])) return static_cast<int>(i) + 1;
    return std::nullopt;
}

} // namespace

float effectControlValue(int n, int max) {
    if (max <= 0) return 0.0f;
    const float value = static_cast<float>(n) / static_cast<float>(max) * 1.1f;
    // With a ceiling of 100, level 98 gives 1.078 and stays, while 99 gives 1.089 and snaps to
    // 1.1. Levels above the ceiling end at 1.1 too.
    return value > 1.08f ? 1.1f : value;
}

GrowthMoveSwitch growthMoveSwitchFor(std::string_view firstPickId) {
    if (firstPickId == "1" || firstPickId == "5" || firstPickId == "7" || firstPickId == "11")
        return GrowthMoveSwitch::Fly;
    if (firstPickId == "3" || firstPickId == "8" || firstPickId == "10" || firstPickId == "12")
        return GrowthMoveSwitch::HardRun;
    return GrowthMoveSwitch::None;
}

GrowthDisplay growthDisplay(const GrowthInput& in) {
    GrowthDisplay out;
    out.effectControlValue = effectControlValue(in.playerLvNum, in.playerLvMaxNum);
    if (in.playerLvMaxNum > 0) {
        // With a ceiling of 100 and a tally of 50, a single pick shows 0.55 and two picks show
        // 0.7.
        const float k = in.pickCount == 1 ? 1.1f : 1.4f;
        const float max = static_cast<float>(in.playerLvMaxNum);
        out.control1 = in.element1 / max * k;
        out.control2 = in.element2 / max * k;
    }
    // The effect already contains the factor 1.1, so under a ceiling of 100 the hair goes from
    // level 55 (0.605) and the locomotion switch starts at 73 (0.803).
    out.hideHair = out.effectControlValue > 0.6f;
    if (out.effectControlValue > 0.8f) out.moveSwitch = growthMoveSwitchFor(in.firstPickId);
    return out;
}

SlotGrowth slotGrowth(int n, float playerLvMaxNum) {
    if (!(playerLvMaxNum > 0.0f)) return {};
    const float share = static_cast<float>(n) / playerLvMaxNum;
    return {share / 5.0f, share > 0.5f};
}

bool isDoubleElementLevel(std::string_view enemyElementNum) {
    return enemyElementNum == "2";
}

std::string elementSkinMaterialName(std::string_view elementType) {
    std::string name = "Element_Skin_Material_";
    name += elementType;
    if (elementType == "Fire" || elementType == "Ice") name += "_Old";
    return name;
}

double roundHalfEven2(float v) {
    // The default floating-point rounding mode sends halves to the even neighbour.
    return std::nearbyint(static_cast<double>(v) * 100.0) / 100.0;
}

std::optional<int> growthAttackBonus(int skillLv, float effect) {
    if (skillLv < 0) return std::nullopt;
    if (skillLv >= kUnroundedFromLevel) {
        const std::optional<int> band = bandOf<float>(effect, kFiveBands);
        if (!band) return std::nullopt;
        // The division drops the remainder: levels 23 to 32 add 1, and 33 adds 2. At level 23 an
        // effect of 0.5 is band 3, giving 4.
        return *band + (skillLv - 13) / 10;
    }
    // Rounding can lower the band: at level 7 an effect of 0.254 becomes 0.25 and stays in band 1.
    return bandOf<double>(roundHalfEven2(effect), tierFor(skillLv).bounds);
}

float attackMultiplier(int playerLvNum, int playerLvMaxNum, bool getAdditionalPower) {
    float m = 1.0f;
    if (playerLvMaxNum > 0 && static_cast<float>(playerLvNum) / static_cast<float>(playerLvMaxNum) > 0.9f)
        m = 1.5f;
    if (getAdditionalPower) m += 0.2f;
    return m;
}

int playerAttackNumFor(const AttackInput& in) {
    int attack = in.curPlayerAttackNum;
    if (const std::optional<int> bonus = growthAttackBonus(in.damageSkillLv, in.effectControlValue))
        attack = wm::saturatingAdd(in.playerAttackNum, *bonus);
    const float m = attackMultiplier(in.playerLvNum, in.playerLvMaxNum, in.getAdditionalPower);
    // Base 11 at damage level 7 with a full effect gets bonus 4, so 15; times 1.5 that is 22.5,
    // and the blow deals 22.
    return wm::saturatingToInt(m * static_cast<float>(attack));
}

HitResult playerBeHit(int playerHp, int enemyAttackNum) {
    const int hp = wm::saturatingSub(playerHp, enemyAttackNum);
    if (hp < 0) return {0, true};
    return {hp, false};
}

FightNumbers fightNumbers(int enemyOriAttackNum, int playerOriMaxHp, int playerOriAttackNum, int curGameLv,
                          int hpSkillLv, int damageSkillLv) {
    return {wm::saturatingAdd(enemyOriAttackNum, curGameLv),
            wm::saturatingAdd(playerOriMaxHp, wm::saturatingMul(15, hpSkillLv)),
            wm::saturatingAdd(playerOriAttackNum, damageSkillLv)};
}

float heroModelYaw(int curGameLv, bool firstLoad, bool afterFinishedLevel) {
    // The order decides: a first load from level 3 up wins over a finished level, and level 3
    // after a finished level also falls through to 180.
    if (curGameLv >= 3 && firstLoad) return 180.0f;
    if (curGameLv <= 2) return 0.0f;
    if (afterFinishedLevel && curGameLv >= 4) return -120.0f;
    return 180.0f;
}

wm::Vec3 cameraTargetLocal(const wm::Vec3& modelLocal, float targetLocalY, bool canMove) {
    float h = modelLocal.y;
    // Covers 60% of the way from the model's height back to the target's old one: model 1, target
    // 2 gives 1.6, so sudden height changes reach the camera gradually.
    if (canMove) h = wm::lerp(h, targetLocalY, 0.6f);
    return {0.0f, h, modelLocal.z - 1.7f};
}

} // namespace wendmoor
