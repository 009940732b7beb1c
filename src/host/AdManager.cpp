/*
 * Looks up the advert kind for a placement, reports the request, then either answers the callback
 * at once or leaves it with the scheduler and asks for the advert. It holds no state of its own:
 * the waiting callback sits in ADInterface's adFinishCallBack. Reporting comes before the early
 * answers, so requests that end there are counted too.
 */
#include "host/AdManager.h"

#include "data/AdConfigData.h"
#include "data/BuildSetting.h"
#include "host/ADInterface.h"
#include "host/CollectInfoEvent.h"

#include <string>

namespace wendmoor {

AdManager& AdManager::Instance() {
    static AdManager instance;
    return instance;
}

bool AdManager::IsEnable(ADSpot spot) const {
    if (!BuildSetting::Instance().adEnable) return false;
    return ADInterface::Instance().IsADEnable(spot);
}

void AdManager::ShowAD(ADSpot spot, std::function<void(bool)> callback, bool) {
    const ADType type = AdConfigData::Instance().GetADType(spot);
    const std::string spotName(NameOf(spot)), typeName(NameOf(type));
    using Event = CollectInfoEvent::EventType;
    CollectInfoEvent::SendEvent(Event::ADEvent, {"adSpot_adType", spotName + "_" + typeName});
    CollectInfoEvent::GameEvent(Event::ADEvent, {spotName, typeName});
    if (type == ADType::NoAd) {
        if (callback) callback(false);
        return;
    }
    if (BuildSetting::Instance().adDefaultEnable) {
        if (callback) callback(true);
        return;
    }
    ADInterface& scheduler = ADInterface::Instance();
    // The host answers only the latest request: a callback it replaces would wait for good.
    std::function<void(bool)> superseded = std::move(scheduler.adFinishCallBack);
    // A moved-from std::function has an unspecified value, so the slot is emptied before the old
    // callback runs.
    scheduler.adFinishCallBack = nullptr;
    if (superseded) superseded(false);
    // Stored before ShowAd, so an answer that arrives during that call already finds it.
    scheduler.adFinishCallBack = std::move(callback);
    scheduler.ShowAd(type, spot, "", true);
}

void AdManager::CloseAD(ADType type, ADSpot spot) {
    ADInterface::Instance().CloseAd(type, spot, "");
}

} // namespace wendmoor
