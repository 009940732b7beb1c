/*
 * Builds event names and parameter texts and passes them to the host. SendAndGameEvent records an
 * event and then sends both shapes, except that Time leads to the milestone check instead;
 * SendEvent and GameEvent can also be called alone and then leave no record. Plain events meet in
 * sendPlain, where the Is_Umeng_Event switch is read, so game events go out whatever its value.
 * Level and page calls skip these shapes and go straight to the host.
 */
#include "host/CollectInfoEvent.h"

#include "data/PlayerData.h"
#include "host/HostCall.h"
#include "platform/system/SystemInfo.h"

#include <array>
#include <fmt/format.h>

namespace wendmoor {
namespace {

using EventType = CollectInfoEvent::EventType;

// Indexed by the value of EventType, so the order here must follow the enum exactly: a member
// added in the middle of one list only would shift the names after it. The spelling is what the
// host receives.
constexpr std::array<std::string_view, 35> kEventNames = {
    "HardwarInfo",
    "RequestPermissionsFail",
    "FirstPlayGameAndStart",
    "FirstPlayGameAndLoadAllUIPanel",
    "LevelStart",
    "LevelStartOnce",
    "LevelFail",
    "LevelSuccess",
    "UnlockMonsterL",
    "UnlockMonsterS",
    "UnlockMonsterA",
    "UnlockWeapon",
    "ADAbilityShow",
    "ADAbilityClick",
    "ADAbilityFinish",
    "ADJewelShow",
    "ADJewelClick",
    "ADJewelFinish",
    "ADRebornShow",
    "ADRebornClick",
    "ADRebornFinish",
    "ADMultRewardShow",
    "ADMultRewardClick",
    "ADMultRewardFinish",
    "ADGetShow",
    "ADGetClick",
    "ADGetFinish",
    "ADUnlockShow",
    "ADUnlockClick",
    "ADUnlockFinish",
    "AdUnlockAddShow",
    "AdUnlockAddClick",
    "AdUnlockAddFinish",
    "ADEvent",
    "Time",
};

// Indexed by GiftEventType: Activate takes the first label and Pay the fifth.
constexpr std::array<std::string_view, 5> kGiftLabels = {"手动弹出", "自动弹出", "弹出次数", "确认次数(购买)",
                                                         "付费次数(计费成功)"};

std::string joinPairs(const CollectInfoEvent::Params& params, std::string_view inner,
                      std::string_view between) {
    std::string text;
    // Steps over whole pairs, so a last key without a value is dropped: {"a", "1", "b"} gives
    // "a-1" in the plain shape. Writing i + 1 < size() rather than i < size() - 1 keeps an empty
    // list from wrapping round to a huge unsigned bound.
    for (std::size_t i = 0; i + 1 < params.size(); i += 2) {
        if (!text.empty()) text += between;
        text += params[i];
        text += inner;
        text += params[i + 1];
    }
    return text;
}

void sendPlain(std::string_view name, const CollectInfoEvent::Params& params) {
    if (!CollectInfoEvent::Is_Umeng_Event) return;
    const std::string text = CollectInfoEvent::PlainParams(params);
    // The text is captured by reference, so it has to outlive the call; CallHost returns only once
    // it has the status.
    CallHost([&](wm::Host& host) { return host.sendEvent(name, text); });
}

} // namespace

std::string_view CollectInfoEvent::eventName(EventType type) {
    const auto index = static_cast<std::size_t>(type);
    // A negative value turns into a huge index in the cast, so this one comparison covers both
    // ends; the name is then empty.
    return index < kEventNames.size() ? kEventNames[index] : std::string_view{};
}

std::vector<std::pair<EventType, CollectInfoEvent::Params>>& CollectInfoEvent::sent() {
    static std::vector<std::pair<EventType, Params>> events;
    return events;
}

std::string CollectInfoEvent::PlainParams(const Params& params) {
    return joinPairs(params, "-", "|");
}

std::string CollectInfoEvent::GameParams(const Params& params) {
    return joinPairs(params, ".", "_");
}

void CollectInfoEvent::SendAndGameEvent(EventType type, const Params& params) {
    // Time requests are recorded here as well, since this comes before the branch below.
    sent().emplace_back(type, params);
    // Long runs of the simulator keep only the recent part.
    if (sent().size() > 4000) sent().erase(sent().begin(), sent().begin() + 2000);
    if (type == EventType::Time) {
        SendTimeMilestones();
        return;
    }
    SendEvent(type, params);
    GameEvent(type, params);
}

void CollectInfoEvent::SendEvent(EventType type, const Params& params) {
    sendPlain(eventName(type), params);
}

void CollectInfoEvent::GameEvent(EventType type, const Params& params) {
    // The level and play time are read at the moment of sending. LevelStart at "5.734.0" goes out
    // as "A_LevelStart_5.734.0".
    const std::string name = fmt::format("A_{}_{}", eventName(type), GetExtroString());
    const std::string text = GameParams(params);
    CallHost([&](wm::Host& host) { return host.gameEvent(name, text); });
}

void CollectInfoEvent::SendEventWithCount(EventType type, const std::string& count, const Params& params) {
    sendPlain(std::string(eventName(type)) + count, params);
}

void CollectInfoEvent::SendGiftEvent(EventType type, GiftEventType gift, const Params& params) {
    const auto index = static_cast<std::size_t>(gift);
    // "Level" is a key still waiting for its value, so params must begin with the level itself and
    // may go on with key and value pairs. Click with {"5"} gives "State-确认次数(购买)|Level-5"; with
    // empty params the lone "Level" is dropped by joinPairs.
    Params all{"State", std::string(index < kGiftLabels.size() ? kGiftLabels[index] : ""), "Level"};
    all.insert(all.end(), params.begin(), params.end());
    sendPlain(eventName(type), all);
}

std::string CollectInfoEvent::GetExtroString() {
    PlayerData& data = PlayerData::Instance();
    return fmt::format("{}.{}.0", data.curGameLv(), data.PlayGameTotalTime());
}

namespace {
/// Calls `take` with the name of each play-time milestone that `t` seconds reach, in order. The
/// names ("Time30s", "Time15m", "Time3h") are short enough to be kept inside the text itself,
/// so asking every second makes nothing on the heap.
template <class F> void forEachTimeMilestone(int t, F&& take) {
    // These two match one exact second, so a milestone is passed over if no check falls on it.
    if (t == 10 || t == 30) take(fmt::format("Time{}s", t));
    // Integer division makes each name hold for a whole minute: 90 gives "Time1m" and 1830 gives
    // "Time30m", while 960 to 1799 give nothing.
    if ((t - 1800 >= 0 && t - 1800 < 60) || (t / 60 >= 1 && t / 60 <= 15))
        take(fmt::format("Time{}m", t / 60));
    // The same by the hour, for hours 1 to 3 and 6: 7300 gives "Time2h". The second, minute and
    // hour ranges do not overlap, so one call yields at most one name.
    if ((t - 21600 >= 0 && t - 21600 < 3600) || (t / 3600 >= 1 && t / 3600 <= 3))
        take(fmt::format("Time{}h", t / 3600));
}
} // namespace

std::vector<std::string> CollectInfoEvent::TimeMilestones(int t) {
    std::vector<std::string> names;
    forEachTimeMilestone(t, [&](std::string name) { names.push_back(std::move(name)); });
    return names;
}

void CollectInfoEvent::SendTimeMilestones() {
    PlayerData& data = PlayerData::Instance();
    std::map<std::string, std::string>& sentOnce = data.playerData.timeEventDict;
    forEachTimeMilestone(data.TotalTime(), [&](const std::string& name) {
        // A minute or hour name comes up again at each check within its span; the stored
        // dictionary lets only the first one through.
        if (sentOnce.count(name)) return;
        sendPlain(name, {});
        const std::string hostName = fmt::format("A_{}_{}", name, GetExtroString());
        CallHost([&](wm::Host& host) { return host.gameEvent(hostName, ""); });
        // Marked after both sends but whatever their outcome, so a milestone the host refused is
        // not tried again. The entry belongs to the player's progress data, which is why a new
        // record starts the milestones afresh.
        sentOnce[name] = name;
    });
}

std::string CollectInfoEvent::HardwareText() {
    const wm::SystemInfo& s = wm::SystemInfo::current();
    // Eleven placeholders are filled purely by position, so a change to the text needs the same
    // change in the order of the arguments.
    return fmt::format(
        "型号:{}\nCPU型号：{}\n ({} cores核心数, {}MB RAM内存)\n \n 显卡型号：{}\n {}x{} @{} ({}MB "
        "VRAM显存)\n shaderLevel:{}\n graphicsVendor:{}",
        s.deviceName, s.processorType, s.processorCount, s.systemMemoryMB, s.graphicsDeviceName,
        s.screenWidth, s.screenHeight, s.refreshRate, s.graphicsMemoryMB, s.graphicsShaderLevel,
        s.graphicsDeviceVendor);
}

void CollectInfoEvent::SendHardwareInfo() {
    SendEvent(EventType::HardwarInfo, {"info", HardwareText()});
}

void CollectInfoEvent::StartLevel(int level) {
    wm::log::info("开始关卡：{}", level);
    const std::string text = std::to_string(level);
    // Goes to the bridge directly instead of through CallHost, so a failure logs this fixed line
    // rather than the host's message.
    if (!wm::HostBridge::call([&](wm::Host& host) { return host.startLevel(text); }).ok())
        wm::log::error("Send Start Level Info Fail");
}

void CollectInfoEvent::FailLevel(int level) {
    wm::log::info("失败关卡：{}", level);
    const std::string text = std::to_string(level);
    CallHost([&](wm::Host& host) { return host.failLevel(text); });
}

void CollectInfoEvent::FinishLevel(int level) {
    wm::log::info("完成关卡：{}", level);
    const std::string text = std::to_string(level);
    CallHost([&](wm::Host& host) { return host.finishLevel(text); });
}

void CollectInfoEvent::PayEvent(float price, float coin, int source) {
    wm::log::info("PayEvent：{}", price);
    CallHost([&](wm::Host& host) { return host.payEvent(price, coin, source); });
}

void CollectInfoEvent::PayEvent(float money, const std::string& item, int number, float price, int source) {
    wm::log::info("PayEvent：{} {} {} {} {}", money, item, number, price, source);
    CallHost([&](wm::Host& host) { return host.payEvent(money, item, number, price, source); });
}

void CollectInfoEvent::PageStart(const std::string& page) {
    CallHost([&](wm::Host& host) { return host.pageStart(page); });
}

void CollectInfoEvent::PageEnd(const std::string& page) {
    CallHost([&](wm::Host& host) { return host.pageEnd(page); });
}

} // namespace wendmoor
