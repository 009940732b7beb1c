/*
 * Decides what a level is built from: its template key, jewel base and power ceiling, and the
 * element ids for its slots. The functions keep no state; randomness comes from the caller's
 * generator. Picks drive the element rules: correct slots take a pick, while the wrong element is
 * drawn from ids that `isValidIncorrectElement` lets through, so the two never coincide for the
 * same picks. Unusable input is logged and answered with a fallback or an empty result.
 */
#include "track/TrackRules.h"

#include "platform/log/Log.h"
#include "platform/math/Saturating.h"

#include <fmt/format.h>
#include <vector>

namespace wendmoor {
namespace {

/// Levels up to this one have a template of their own.
constexpr int kLastOwnTemplateLevel = 10;
/// Later levels reuse the templates 3 … 9.
constexpr int kFirstReusedTemplate = 3;
constexpr int kLastReusedTemplate = 9;

// Keeps the order and any duplicates of `ids`, so an id listed twice is twice as likely to be
// drawn.
std::vector<std::string> validAmong(std::span<const std::string> ids, std::span<const std::string> picks) {
    std::vector<std::string> valid;
    for (const std::string& id : ids)
        if (isValidIncorrectElement(id, picks)) valid.push_back(id);
    return valid;
}

} // namespace

// The clamp comes before both branches, so it covers "New/" keys too. `rng` advances only for
// levels above 10 without `newLevel`.
std::string levelTemplateKey(int lv, bool newLevel, wm::Random& rng) {
    if (lv < 1) {
        // No template has a number below 1; a damaged level number would leave the level unbuilt.
        wm::log::warning("level number {} is below 1: loading the template of level 1", lv);
        lv = 1;
    }
    if (newLevel) return fmt::format("New/Level_{}", lv);
    if (lv <= kLastOwnTemplateLevel) return fmt::format("Level_{}", lv);
    // Drawn from 2 … 8 and shifted by one, as the game always has.
    const int k = rng.range(kFirstReusedTemplate - 1, kLastReusedTemplate) + 1;
    return fmt::format("Level_{}", k);
}

// Integer division makes steps of four levels: 1 to 3 give 30, 4 to 7 give 60, 8 gives 90.
// Saturation keeps a huge level from overflowing.
int levelJewelBase(int lv) {
    return wm::saturatingAdd(wm::saturatingMul(lv / 4, 30), 30);
}

int powerCeiling(int correctSlotCount) {
    if (correctSlotCount <= 0) {
        wm::log::warning(
            "level template has no correct element slot: power ceiling 0, growth display stays empty");
        return 0;
    }
    // The fraction is cut once, at the end: 2 slots give 1.6, then 3.2, so 3. Cutting after the
    // first product would give 2.
    const float scaled = static_cast<float>(correctSlotCount) * 0.8f;
    return static_cast<int>(scaled * 2.0f);
}

std::optional<std::string> fixedPickForLevel(int lv) {
    if (lv == 1) return "1";
    if (lv == 2) return "2";
    return std::nullopt;
}

bool isDoubleElementPick(std::span<const std::string> picks) {
    return picks.size() == 2;
}

// As text, "01" and "1" are different ids. With three or more picks only the first is excluded.
bool isValidIncorrectElement(std::string_view id, std::span<const std::string> picks) {
    if (!picks.empty() && id == picks[0]) return false;
    if (picks.size() == 2 && id == picks[1]) return false;
    return true;
}

std::optional<std::string> chooseIncorrectElement(std::span<const std::string> unlockElementIds,
                                                  std::span<const std::string> picks,
                                                  std::span<const std::string> allElementIds,
                                                  wm::Random& rng) {
    std::vector<std::string> candidates = validAmong(unlockElementIds, picks);
    if (candidates.empty()) {
        wm::log::warning("no unlocked element can be the wrong element: drawing it from the locked ones");
        // No unlocked id is valid here, so the valid ids of the table are all locked ones.
        candidates = validAmong(allElementIds, picks);
    }
    if (candidates.empty()) {
        wm::log::warning("no element can be the wrong element of this level: incorrect slots stay empty");
        return std::nullopt;
    }
    // The upper bound of `range` is exclusive, so size() is the right limit; the empty list has
    // already returned above.
    return candidates[static_cast<std::size_t>(rng.range(0, static_cast<int>(candidates.size())))];
}

// With three or more picks the flag is ignored and the first pick fills the slot.
std::optional<std::string> correctSlotElementId(std::span<const std::string> picks, bool isFrist) {
    if (picks.empty()) return std::nullopt;
    if (isDoubleElementPick(picks) && !isFrist) return picks[1];
    return picks[0];
}

std::string modifierAssetKey(std::string_view elementType) {
    std::string key = "Modifier_Element_";
    key += elementType;
    return key;
}

std::optional<wm::Vec3> groundSnap(const std::optional<wm::Vec3>& hitPoint, float height) {
    if (!hitPoint) return std::nullopt;
    return wm::Vec3{hitPoint->x, hitPoint->y + height, hitPoint->z};
}

} // namespace wendmoor
