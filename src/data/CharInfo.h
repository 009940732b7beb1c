#pragma once
/// CharInfo: one character's entry in the progress record.

#include <string>

namespace wendmoor {

struct CharInfo {
    bool isUnlock = false;
    /// Whether the unlock has been presented to the player.
    bool isUnlockShow = false;
    std::string id;

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("isUnlock", self.isUnlock);
        v("isUnlockShow", self.isUnlockShow);
        v("id", self.id);
    }
};

} // namespace wendmoor
