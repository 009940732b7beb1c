#pragma once
/// PlayerInfo: the progress proper — level, jewels, upgrades, characters, elements, picks, hats.

#include "data/CharInfo.h"
#include "data/ElementInfo.h"

#include <string>
#include <vector>

namespace wendmoor {

struct PlayerInfo {
    int curJewelCount = 0;
    int curLv = 1;
    /// Element most recently unlocked through the element unlock screen.
    std::string curUnlockElementId = "2";
    /// An element unlock is waiting to be presented.
    bool isShowUnlockElement = true;
    /// Last level for which the one-time level-start analytics event was sent.
    int levelStartOnce = 0;
    int damageSkillLv = 0;
    int hpSkillLv = 0;
    std::string curCharId = "1";
    std::string selectCharId = "1";
    /// Scratch list refilled by PlayerData::GetUnlockElementIdList().
    std::vector<std::string> unlockElementIdList;
    /// Scratch list refilled by PlayerData::GetNotUnlockElementIdList().
    std::vector<std::string> notUnlockElementIdList;
    std::vector<std::string> selectElementsIdList;
    /// One entry per element table row, in row order.
    std::vector<ElementInfo> elementList;
    /// One entry per character table row, in row order.
    std::vector<CharInfo> charList;
    /// Element ids picked for the current level (one or two).
    std::vector<std::string> _Elementstr = {"1"};
    std::vector<std::string> unlockHatIdList;
    std::string selectHatId = "1";
    bool newLevel = false;

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("curJewelCount", self.curJewelCount);
        v("curLv", self.curLv);
        v("curUnlockElementId", self.curUnlockElementId);
        v("isShowUnlockElement", self.isShowUnlockElement);
        v("levelStartOnce", self.levelStartOnce);
        v("damageSkillLv", self.damageSkillLv);
        v("hpSkillLv", self.hpSkillLv);
        v("curCharId", self.curCharId);
        v("selectCharId", self.selectCharId);
        v("unlockElementIdList", self.unlockElementIdList);
        v("notUnlockElementIdList", self.notUnlockElementIdList);
        v("selectElementsIdList", self.selectElementsIdList);
        v("elementList", self.elementList);
        v("charList", self.charList);
        v("_Elementstr", self._Elementstr);
        v("unlockHatIdList", self.unlockHatIdList);
        v("selectHatId", self.selectHatId);
        v("newLevel", self.newLevel);
    }
};

} // namespace wendmoor
