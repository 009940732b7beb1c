#pragma once
/// PlayerDataParam: what the file "PlayerData" holds, as one JSON object.

#include "data/PlayerInfo.h"

#include <map>
#include <string>

namespace wendmoor {

struct PlayerDataParam {
    PlayerInfo playerInfo;
    /// Play time in whole minutes, refreshed from TotalTime when read.
    int PlayGameTotalTime = 0;
    /// Play time in seconds; +1 every second while the main scene is loaded.
    int TotalTime = 0;
    /// Names of the one-shot play-time analytics events already sent, each mapped to itself.
    std::map<std::string, std::string> timeEventDict;

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("playerInfo", self.playerInfo);
        v("PlayGameTotalTime", self.PlayGameTotalTime);
        v("TotalTime", self.TotalTime);
        v("timeEventDict", self.timeEventDict);
    }
};

} // namespace wendmoor
