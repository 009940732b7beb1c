#include "host/CollectInfoEvent.h"

#include "platform/log/Log.h"

namespace wendmoor {

const char* CollectInfoEvent::eventName(EventType type) {
    switch (type) {
    case EventType::HardwarInfo:
        return "HardwarInfo";
    case EventType::RequestPermissionsFail:
        return "RequestPermissionsFail";
    case EventType::FirstPlayGameAndStart:
        return "FirstPlayGameAndStart";
    case EventType::FirstPlayGameAndLoadAllUIPanel:
        return "FirstPlayGameAndLoadAllUIPanel";
    case EventType::LevelStart:
        return "LevelStart";
    case EventType::LevelStartOnce:
        return "LevelStartOnce";
    case EventType::LevelFail:
        return "LevelFail";
    case EventType::LevelSuccess:
        return "LevelSuccess";
    case EventType::Time:
        return "Time";
    }
    return "";
}

std::vector<std::pair<CollectInfoEvent::EventType, CollectInfoEvent::Params>>& CollectInfoEvent::sent() {
    static std::vector<std::pair<EventType, Params>> events;
    return events;
}

void CollectInfoEvent::SendAndGameEvent(EventType type, const Params& params) {
    if (type != EventType::Time) wm::log::info("analytics {}", eventName(type));
    sent().emplace_back(type, params);
    if (sent().size() > 1000) sent().erase(sent().begin(), sent().begin() + 500);
}

} // namespace wendmoor
