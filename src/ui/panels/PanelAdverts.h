#pragma once
/// Small helpers the screens after a run share: binding a button object to a handler, the
/// analytics events with the level, and the adverts they show and close.

#include "core/ADSpot.h"
#include "core/ADType.h"
#include "host/CollectInfoEvent.h"
#include "platform/scene/Ref.h"

#include <functional>

namespace wm {
class SceneObject;
}

namespace wendmoor::panel_adverts {

/// Adds `handler` to the click of the button on `object` (nothing without one).
void onTap(const wm::Ref<wm::SceneObject>& object, std::function<void()> handler);
/// Sends `type` with the two strings "level" and the current level.
void sendLevelEvent(CollectInfoEvent::EventType type);
/// Shows the advert of `spot` with no callback.
void show(ADSpot spot);
void close(ADType type, ADSpot spot);
/// Sets the advert scheduler's small-native loop switch.
void loopBanner(bool on);
void clickSound();

} // namespace wendmoor::panel_adverts
