#pragma once
/// ElementData: the element table "ElementData" (row id = element id "1" … "12"): the type name
/// that names the element's assets ("Fire"), the display name, the back-slot effect, the unlock
/// progress one win adds, and one slot decoration per body slot.

#include "data/CharSlotNames.h"
#include "data/ICSVData.h"

namespace wendmoor {

class ElementData : public ICSVData<ElementData> {
public:
    ElementData() { InitData("ElementData"); }

    std::string GetElementType(std::string_view id) const { return GetProperty("ElementType", id); }
    /// Display name, shown by the element unlock panel.
    std::string GetElementName(std::string_view id) const { return GetProperty("ElementName", id); }
    /// Key of the effect on the back slot; "" for none.
    std::string GetSlotVFXName(std::string_view id) const { return GetProperty("SlotVFX", id); }
    /// Percentage points of unlock progress a win adds, in decimal.
    std::string GetUnlockPercentAdd(std::string_view id) const { return GetProperty("UnlockPercentAdd", id); }
    /// The decoration of one body slot for this element (the column named after the slot).
    std::string GetSlotName(std::string_view id, CharSlotType slot) const {
        return GetProperty(NameOf(slot), id);
    }
};

} // namespace wendmoor
