#pragma once
/// The player's gameplay rules as small step functions: how the run's power level shows on the
/// character, how hard the character hits in the duel, what a blow does to its health, and a
/// few placement numbers of the hero model. Plain values in, plain values out; `PlayerCtrl`
/// and `CharSlotCtrl` call them and apply the result to the scene.
///
/// Arithmetic is single precision where the game computes in single precision, so the same
/// power levels give the same thresholds on every build.

#include "platform/math/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace wendmoor {

/// The locomotion mode the growth display asks for once the character is well grown.
enum class GrowthMoveSwitch { None, Fly, HardRun };

/// What one change of the power level shows on the player's character.
struct GrowthDisplay {
    /// Fill of the growth effect, 0 … 1.1 (1.1 = full). Kept for the duel damage.
    float effectControlValue = 0;
    /// "_Control" of the first and second element skins (not clamped).
    float control1 = 0;
    float control2 = 0;
    /// The hair object should be hidden now (it is never shown again in the level).
    bool hideHair = false;
    /// Locomotion mode to switch to now; asked again on every later change above 0.8.
    GrowthMoveSwitch moveSwitch = GrowthMoveSwitch::None;
};

/// Inputs of the growth display, read from the run state and the progress record.
struct GrowthInput {
    int playerLvNum = 0;
    /// Power ceiling of the level; 0 (a template without correct slots) shows an empty display.
    int playerLvMaxNum = 0;
    /// Hit tallies of the first and second picked element.
    float element1 = 0;
    float element2 = 0;
    /// Number of picked elements (1 or 2).
    int pickCount = 1;
    /// First picked element id, which decides the locomotion mode.
    std::string_view firstPickId;
};

/// Fill of the growth effect for power level `n` under ceiling `max`: n / max × 1.1, shown full
/// (1.1) above 1.08. A ceiling of 0 or less gives 0 instead of dividing by zero.
float effectControlValue(int n, int max);

/// Locomotion mode a well-grown character takes, by its first picked element id.
GrowthMoveSwitch growthMoveSwitchFor(std::string_view firstPickId);

/// Growth display, run by `PlayerCtrl.PlayerLvChange` on every change of the power level.
GrowthDisplay growthDisplay(const GrowthInput& in);

/// What one body slot shows at power level `n`.
struct SlotGrowth {
    /// Uniform local scale of the slot decoration: n / max / 5 (0.2 at the ceiling, not capped).
    float scale = 0;
    /// The back slot's element effect is shown (above half power).
    bool showVfx = false;
};

/// Growth of a body slot, run by `CharSlotCtrl.PlayerLvChange` on every power-level change.
/// A ceiling of 0 or less shows nothing (scale 0, effect hidden).
SlotGrowth slotGrowth(int n, float playerLvMaxNum);

/// "_Control" of an element skin when it is put on: empty on the player (it then follows the
/// element tallies, `GrowthDisplay::control1`/`control2`), full on the enemy.
inline constexpr float kPlayerSkinControlOnApply = 0.0f;
inline constexpr float kEnemySkinControl = 1.1f;

/// A level dresses the second skin ("ElementSkinPro") in the second pick when the level table's
/// enemy element count of the level reads exactly "2".
bool isDoubleElementLevel(std::string_view enemyElementNum);

/// Name of the skin material of an element type: "Element_Skin_Material_" + type, with
/// "_Old" for "Fire" and "Ice". Used when the player's and the enemy's skins are applied.
std::string elementSkinMaterialName(std::string_view elementType);

/// `v` rounded to 2 decimals, halves to even (0.125 → 0.12), as the damage bands read it.
double roundHalfEven2(float v);

/// Growth bonus of the damage upgrade level `skillLv` for the effect value `effect`, or none
/// when the level is below 0 or the value lies outside every band. Levels up to 22 test the
/// value rounded to 2 decimals; 23 and up test the unrounded value and add (level − 13) div 10.
std::optional<int> growthAttackBonus(int skillLv, float effect);

/// Damage factor of the duel: 1.5 when playerLvNum / playerLvMaxNum is above 0.9, else 1, plus
/// 0.2 with the chest reward. A ceiling of 0 or less earns no 1.5.
float attackMultiplier(int playerLvNum, int playerLvMaxNum, bool getAdditionalPower);

/// Inputs of the duel damage.
struct AttackInput {
    /// Base damage from the damage upgrades (`PlayerData.PlayerAttackNum`).
    int playerAttackNum = 0;
    /// The damage upgrade level.
    int damageSkillLv = 0;
    /// Fill of the growth effect at this moment (`GrowthDisplay::effectControlValue`).
    float effectControlValue = 0;
    int playerLvNum = 0;
    int playerLvMaxNum = 0;
    bool getAdditionalPower = false;
    /// Damage per blow before this computation; kept when no band applies.
    int curPlayerAttackNum = 0;
};

/// Damage per player blow, computed by `PlayerCtrl.InitPlayerAttackNum` when the duel walk
/// starts and again on revival: base + growth bonus, times the damage factor, integer part.
int playerAttackNumFor(const AttackInput& in);

/// Health after a blow, and whether that blow ended the fight.
struct HitResult {
    /// Never below 0.
    int hp = 0;
    bool dead = false;
};

/// The player takes an enemy blow (`PlayerCtrl.PlayerBeHit`): only health below 0 kills, so a
/// blow that leaves exactly 0 is survived and the next one ends the duel.
HitResult playerBeHit(int playerHp, int enemyAttackNum);

/// Duel numbers fixed when a level loads and again when the duel walk starts.
struct FightNumbers {
    int enemyAttackNum = 0;
    int playerMaxHp = 0;
    int playerAttackNum = 0;
};

/// `PlayerCtrl.InitFightData`: enemy blow = enemy base + level; player health = base + 15 per
/// health upgrade; player base damage = base + damage upgrade level.
FightNumbers fightNumbers(int enemyOriAttackNum, int playerOriMaxHp, int playerOriAttackNum, int curGameLv,
                          int hpSkillLv, int damageSkillLv);

/// Yaw in degrees of a newly created hero model, by level and by where the game stands:
/// `firstLoad` is the first level since the app started, `afterFinishedLevel` a load right
/// after a level ended. Called by `PlayerCtrl.CreateHero`.
float heroModelYaw(int curGameLv, bool firstLoad, bool afterFinishedLevel);

/// Local position of the camera target, every frame after the updates: centred on the road,
/// 1.7 units behind the model, its height eased toward the target's last height while steering
/// is allowed.
wm::Vec3 cameraTargetLocal(const wm::Vec3& modelLocal, float targetLocalY, bool canMove);

} // namespace wendmoor
