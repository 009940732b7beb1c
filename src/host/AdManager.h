#pragma once
/// AdManager: the screens' one way to adverts. A screen asks for an advert at a placement; the
/// advert table picks the kind for the distribution channel, the request is reported to
/// analytics and handed to the scheduler, and the screen's callback later hears true when the
/// player earned the reward, false otherwise.

#include "core/ADSpot.h"
#include "core/ADType.h"
#include "host/ADInterface.h"

#include <functional>

namespace wendmoor {

class AdManager {
public:
    static AdManager& Instance();
    void Init() {}

    bool IsEnable(ADType, ADSpot) const { return true; }
    /// False with BuildSetting's adEnable off; otherwise what the host activity says.
    bool IsEnable(ADSpot spot) const;
    /// Requests the advert of `spot`. A callback still waiting from an earlier request hears
    /// false at once: only the latest request is answered by the host. `isAuto` has no effect.
    void ShowAD(ADSpot spot, std::function<void(bool)> callback = {}, bool isAuto = false);
    /// Closes an advert (screens pass the "_End" codes).
    void CloseAD(ADType type, ADSpot spot);
};

} // namespace wendmoor
