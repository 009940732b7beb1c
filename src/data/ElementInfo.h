#pragma once
/// ElementInfo: one element's entry in the progress record.

#include <string>

namespace wendmoor {

struct ElementInfo {
    bool isUnlock = false;
    /// Unlock progress, 1 = complete (may exceed 1).
    float unlockPercent = 0;
    /// The element table's type name ("Fire").
    std::string elementType;
    std::string id;

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("isUnlock", self.isUnlock);
        v("unlockPercent", self.unlockPercent);
        v("elementType", self.elementType);
        v("id", self.id);
    }
};

} // namespace wendmoor
