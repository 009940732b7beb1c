#pragma once
/// AdManager and ADInterface: advert placements and scheduling. This thin version keeps the
/// calls of the game flow; a rewarded request is answered as not rewarded.

#include "host/ADSpot.h"

#include <functional>

namespace wendmoor {

class AdManager {
public:
    static AdManager& Instance();
    void Init() {}
    void ShowAD(ADSpot spot, std::function<void(bool)> callback = {}, bool isAuto = false);
};

class ADInterface {
public:
    static ADInterface& Instance();
    void Init() {}
    bool IsBeginGame = false;
};

} // namespace wendmoor
