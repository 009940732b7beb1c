/*
 * Numbers the body slots from 0 without gaps, so that a value can double as an array position.
 */
#pragma once

namespace wendmoor {

/// The 22 body slots of a character model.
enum class CharSlotType {
    Slot_LeftLeg_01 = 0,
    Slot_LeftLeg_02 = 1,
    Slot_LeftUpLeg_01 = 2,
    Slot_LeftUpLeg_02 = 3,
    Slot_RightLeg_01 = 4,
    Slot_RightLeg_02 = 5,
    Slot_RightUpLeg_01 = 6,
    Slot_RightUpLeg_02 = 7,
    Slot_LeftForeArm_01 = 8,
    Slot_LeftForeArm_02 = 9,
    Slot_LeftArm_01 = 10,
    Slot_LeftArm_02 = 11,
    Slot_Head_01 = 12,
    Slot_Head_02 = 13,
    Slot_RightForeArm_01 = 14,
    Slot_RightForeArm_02 = 15,
    Slot_RightArm_01 = 16,
    Slot_RightArm_02 = 17,
    Slot_Spine2_Front_01 = 18,
    Slot_Spine2_Back_01 = 19,
    Slot_Spine2_Front_02 = 20,
    Slot_Spine2_Back_02 = 21,
};

// Written by hand, one more than the last value (21 + 1). It sizes the name array, so a new slot
// changes the enum, this count and the names together.
inline constexpr int kCharSlotCount = 22;

} // namespace wendmoor
