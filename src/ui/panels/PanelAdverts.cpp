/*
 * Wraps singleton calls for adverts, analytics and sound in one-line functions, so that screens
 * need not reach for the managers themselves.
 */
#include "ui/panels/PanelAdverts.h"

#include "audio/AudioMgr.h"
#include "data/PlayerData.h"
#include "host/ADInterface.h"
#include "host/AdManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

#include <string>

namespace wendmoor::panel_adverts {

void onTap(const wm::Ref<wm::SceneObject>& object, std::function<void()> handler) {
    wm::SceneObject* go = object.get();
    // Handlers accumulate: binding the same object twice runs both on one click, so call this once
    // per button.
    if (auto* button = go ? go->getComponent<wm::Button>() : nullptr) button->onClick.add(std::move(handler));
}

void sendLevelEvent(CollectInfoEvent::EventType type) {
    // The level is read at the moment of sending, so an event about a given level must go out
    // before curGameLv changes.
    CollectInfoEvent::SendAndGameEvent(type, {"level", std::to_string(PlayerData::Instance().curGameLv())});
}

void show(ADSpot spot) {
    AdManager::Instance().ShowAD(spot);
}

void close(ADType type, ADSpot spot) {
    AdManager::Instance().CloseAD(type, spot);
}

void loopBanner(bool on) {
    ADInterface::Instance().canLoopBanner = on;
}

void clickSound() {
    AudioMgr::Instance().PlaySound(SoundName::ButtonClick);
}

} // namespace wendmoor::panel_adverts
