/*
 * Maps body slots to their text names and back through one array, which lets a slot serve as a
 * column name of the element table.
 */
#pragma once
/// Member names of CharSlotType: the slot columns of the element table.

#include "core/EnumNames.h"
#include "data/CharSlotType.h"

#include <array>
#include <string_view>

namespace wendmoor {

// The order follows the enumerator values: position 18 holds "Slot_Spine2_Front_01" and 19
// "Slot_Spine2_Back_01". The array's size is fixed, so a forgotten last name would still compile
// and leave an empty entry.
inline constexpr std::array<std::string_view, kCharSlotCount> kCharSlotTypeNames = {
    "Slot_LeftLeg_01",      "Slot_LeftLeg_02",     "Slot_LeftUpLeg_01",    "Slot_LeftUpLeg_02",
    "Slot_RightLeg_01",     "Slot_RightLeg_02",    "Slot_RightUpLeg_01",   "Slot_RightUpLeg_02",
    "Slot_LeftForeArm_01",  "Slot_LeftForeArm_02", "Slot_LeftArm_01",      "Slot_LeftArm_02",
    "Slot_Head_01",         "Slot_Head_02",        "Slot_RightForeArm_01", "Slot_RightForeArm_02",
    "Slot_RightArm_01",     "Slot_RightArm_02",    "Slot_Spine2_Front_01", "Slot_Spine2_Back_01",
    "Slot_Spine2_Front_02", "Slot_Spine2_Back_02",
};

inline std::string_view NameOf(CharSlotType value) {
    return enum_names::nameOf(kCharSlotTypeNames, value);
}
inline bool TryParse(std::string_view text, CharSlotType& out) {
    return enum_names::tryParse(kCharSlotTypeNames, text, out);
}

} // namespace wendmoor
