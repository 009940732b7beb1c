#pragma once
/// ADInterface: the advert scheduler between the game and the host app. It reads the advert
/// parameters of each channel (the local "Data/Json/vodm", then the host's getParams()) and
/// turns advert requests into host showAd and closeAd calls: competing kinds at a spot are
/// closed first, a large kind is served from the spot's substitute letters (which also supply
/// the fallbacks after a host failure), large adverts keep a minimum spacing on XIAOMI, and two
/// loops request a small native advert at the banner spot and a large native advert outside
/// the game view. It holds the one pending reward callback.
///
/// The boot scene calls Init once; the object then survives scene loads under the name
/// "ADInterface", the name the host's messages are sent to. Its timers run in lateUpdate, after
/// every ordinary update of the frame.

#include "core/ADSpot.h"
#include "core/ADType.h"
#include "core/MonoSingletonBase.h"
#include "host/AdVodmData.h"
#include "platform/scene/Event.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wendmoor {

class ADInterface : public MonoSingletonBase<ADInterface> {
public:
    static constexpr const char* CorrectYDK = "99";
    static constexpr const char* kObjectName = "ADInterface";

    void Init() override;
    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    bool IsCorrectYDK() const { return _ydk == CorrectYDK; }
    /// Asks the host activity; a failing call answers true.
    bool IsADEnable(ADSpot spot);
    /// Logs `info`; with BuildSetting's isGameShowToast on, the host shows it as a long toast.
    void ShowToast(const std::string& info);
    void ShowAd(ADType adType, ADSpot adSpot, const std::string& mark = "", bool isNewCall = true);
    void CloseAd(ADType adType, ADSpot adSpot, const std::string& mark = "");
    void SetCallBack(std::function<void(bool)> callback) { adFinishCallBack = std::move(callback); }

    // Host messages.
    void FinishAdvertisement();
    void FailAdvertisement();
    void AdGamePause() {}
    void AdGameResume() {}

    /// Reads one parameters document; `fromHost` picks the log prefix and the update lines.
    void ReadDocument(const std::string& text, bool fromHost);
    /// The host changed the channel: that channel's record applies, if one was read.
    void UpdateCurAdVodmData();
    /// Whether the XIAOMI spacing refuses a large advert of `kind` now (a pass resets it).
    bool IsLimitAd(ADType kind);
    /// The record in force: the current channel's, or one with every key absent.
    const AdVodmData& CurrentRecord() const;

    bool isInit = false;
    std::string _ydk;
    std::map<AdChannelsType, AdVodmData> _AdVodmDataDict;
    std::optional<AdVodmData> _curVodmData;
    std::map<std::string, ADType> largeDictDef;
    std::map<ADSpot, std::deque<std::string>> largeQueueDict;
    std::string _tipsStr;
    std::function<void(bool)> adFinishCallBack;
    bool canLoopBanner = false;
    float bannerCT = 100;
    float _timerLimit = 100;
    float _timerNativeL = 0;
    bool IsBeginGame = false;

private:
    void ReadParams();
    /// Takes the spot's next substitute in place of `adType`; false when its queue is empty.
    bool TakeSubstitute(ADSpot adSpot, ADType& adType);
    void CloseCompeting(ADType adType, ADSpot adSpot, const std::string& mark);
    void Answer(bool rewarded, const char* name);

    wm::EventToken channelToken_ = 0;
};

} // namespace wendmoor
