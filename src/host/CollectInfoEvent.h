#pragma once
/// CollectInfoEvent: game events reported to the host app's analytics. Every event goes out in
/// two shapes: a plain event (name, parameters as "key-value|key-value") and a game event whose
/// name also carries the level and the play time (parameters as "key.value_key.value").
/// Play-time milestones go out once per progress record.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wendmoor {

class CollectInfoEvent {
public:
    enum class EventType : std::int32_t {
        HardwarInfo,
        RequestPermissionsFail,
        FirstPlayGameAndStart,
        FirstPlayGameAndLoadAllUIPanel,
        LevelStart,
        LevelStartOnce,
        LevelFail,
        LevelSuccess,
        UnlockMonsterL,
        UnlockMonsterS,
        UnlockMonsterA,
        UnlockWeapon,
        ADAbilityShow,
        ADAbilityClick,
        ADAbilityFinish,
        ADJewelShow,
        ADJewelClick,
        ADJewelFinish,
        ADRebornShow,
        ADRebornClick,
        ADRebornFinish,
        ADMultRewardShow,
        ADMultRewardClick,
        ADMultRewardFinish,
        ADGetShow,
        ADGetClick,
        ADGetFinish,
        ADUnlockShow,
        ADUnlockClick,
        ADUnlockFinish,
        AdUnlockAddShow,
        AdUnlockAddClick,
        AdUnlockAddFinish,
        ADEvent,
        Time,
    };
    enum class GiftEventType : std::int32_t { Activate, Auto, Show, Click, Pay };
    /// Key, value, key, value, …
    using Params = std::vector<std::string>;

    /// When false the plain shape is not sent.
    static inline bool Is_Umeng_Event = true;

    static void Init() {}
    /// The game's entry: for Time the milestone check only, otherwise both shapes.
    static void SendAndGameEvent(EventType type, const Params& params);
    static void SendEvent(EventType type, const Params& params);
    static void GameEvent(EventType type, const Params& params);
    static void SendEventWithCount(EventType type, const std::string& count, const Params& params);
    static void SendGiftEvent(EventType type, GiftEventType gift, const Params& params);
    /// Level, ".", play time in minutes, ".0" — for example "5.734.0".
    static std::string GetExtroString();
    static void SendHardwareInfo();
    static void StartLevel(int level);
    static void FailLevel(int level);
    static void FinishLevel(int level);
    static void PayEvent(float price, float coin, int source);
    static void PayEvent(float money, const std::string& item, int number, float price, int source);
    static void PageStart(const std::string& page);
    static void PageEnd(const std::string& page);

    /// The member name, which is the event name.
    static std::string_view eventName(EventType type);
    /// The plain shape's parameter text: "a-1|b-2".
    static std::string PlainParams(const Params& params);
    /// The game shape's parameter text: "a.1_b.2".
    static std::string GameParams(const Params& params);
    /// The milestone names that apply at `seconds` of play, before the once-only filter.
    static std::vector<std::string> TimeMilestones(int seconds);
    /// The device text of the hardware event.
    static std::string HardwareText();

    /// Every event handed to SendAndGameEvent, in order (the simulator's report reads it).
    static std::vector<std::pair<EventType, Params>>& sent();

private:
    static void SendTimeMilestones();
};

} // namespace wendmoor
