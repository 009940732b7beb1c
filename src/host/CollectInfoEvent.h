#pragma once
/// CollectInfoEvent: analytics events to the host. This thin version logs each event and keeps
/// the last ones for tests.

#include <string>
#include <utility>
#include <vector>

namespace wendmoor {

class CollectInfoEvent {
public:
    enum class EventType {
        HardwarInfo = 0,
        RequestPermissionsFail = 1,
        FirstPlayGameAndStart = 2,
        FirstPlayGameAndLoadAllUIPanel = 3,
        LevelStart = 4,
        LevelStartOnce = 5,
        LevelFail = 6,
        LevelSuccess = 7,
        Time = 8,
    };
    using Params = std::vector<std::string>;

    /// Sends an event with its parameters as alternating name and value texts.
    static void SendAndGameEvent(EventType type, const Params& params);
    static const char* eventName(EventType type);

    /// Every event sent, in order (tests and the simulator read it).
    static std::vector<std::pair<EventType, Params>>& sent();
};

} // namespace wendmoor
