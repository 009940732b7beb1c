#pragma once
/// The level builder's rules as small functions: which template a level loads, its base jewel
/// reward, its power ceiling, which element is the level's wrong one and which modifier goes
/// into each slot. `RoadCtrl` and `LevelElementMgr` call them once per scene load and when the
/// home panel completes the picks.

#include "platform/math/Math.h"
#include "platform/random/Random.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wendmoor {

/// Key of the level template of level `lv` (1-based): "New/Level_<lv>" when `newLevel` is set,
/// "Level_<lv>" up to level 10, and from level 11 on "Level_<k>" with k drawn uniformly from
/// 3 … 9 (a new draw at every scene load; pass a fresh generator). A level number below 1 is
/// treated as level 1 and logged.
std::string levelTemplateKey(int lv, bool newLevel, wm::Random& rng);

/// Base jewel reward of level `lv`: (lv div 4) × 30 + 30.
int levelJewelBase(int lv);

/// Power ceiling of a template with `correctSlotCount` correct slots: the integer part of
/// (count × 0.8) × 2 in single precision. A template without correct slots gives 0 and logs a
/// warning; the growth display and the damage factor then stay empty.
int powerCeiling(int correctSlotCount);

/// The levels whose elements are fixed by the game (1 → "1", 2 → "2") and decided when the
/// level loads; none for later levels, whose picks are made on the home panel.
std::optional<std::string> fixedPickForLevel(int lv);

/// A level with exactly two picks fills its correct slots by their `IsFrist` flag.
bool isDoubleElementPick(std::span<const std::string> picks);

/// Whether `id` may be the level's wrong element: it differs from the first pick and, with
/// exactly two picks, from the second one (ids compared as text).
bool isValidIncorrectElement(std::string_view id, std::span<const std::string> picks);

/// The level's wrong element (`LevelElementMgr.SelectElements`), drawn uniformly among the
/// unlocked elements that are valid. When every unlocked element is among the picks, it is drawn
/// from the valid elements not yet unlocked (`allElementIds` minus the unlocked ones) and a
/// warning is logged; when there is none at all, the result is empty (the incorrect slots stay
/// empty) and a warning is logged.
std::optional<std::string> chooseIncorrectElement(std::span<const std::string> unlockElementIds,
                                                  std::span<const std::string> picks,
                                                  std::span<const std::string> allElementIds,
                                                  wm::Random& rng);

/// Element id a correct slot receives: the first pick, or on a two-pick level the first pick
/// when the slot's `IsFrist` is set and the second otherwise. Empty without picks.
std::optional<std::string> correctSlotElementId(std::span<const std::string> picks, bool isFrist);

/// Key of the modifier asset of an element type: "Modifier_Element_" + type.
std::string modifierAssetKey(std::string_view elementType);

/// Distance of the ground probe of a track item (`Element`), straight down, in units.
inline constexpr float kGroundProbeDistance = 20.0f;

/// Where a track item stands after its ground probe on its first frame: the hit point raised by
/// `height`, or none (the item is switched off) when the probe found no ground.
std::optional<wm::Vec3> groundSnap(const std::optional<wm::Vec3>& hitPoint, float height);

} // namespace wendmoor
