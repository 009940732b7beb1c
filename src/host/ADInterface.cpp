/*
 * Parameter documents become one AdVodmData per channel, and a copy of the current channel's
 * record steers the limit, the loops and the substitute letters. Init must run first: it fills the
 * letter table, reads the local and then the host document, and subscribes to channel changes.
 * ShowAd fills a spot's letter queue on a new request, and later fallback calls drain it one
 * letter at a time. lateUpdate advances the timers that ShowAd, IsLimitAd and TakeSubstitute test
 * or reset. Reward answers take a separate path, from the host's messages through Answer to the
 * stored callback.
 */
#include "host/ADInterface.h"

#include "data/AdConfigData.h"
#include "data/BuildSetting.h"
#include "host/AdEventInterface.h"
#include "host/HostCall.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <array>
#include <nlohmann/json.hpp>
#include <span>

namespace wendmoor {
namespace {

constexpr const char* kLocalPath = "Data/Json/vodm";
constexpr const char* kLocalTips = "本地: ";
constexpr const char* kHostTips = "安卓: ";

struct ChannelKey {
    const char* key;
    AdChannelsType channel;
};
// The channel keys looked up at the top level of a parameters document. Apart from these and
// "ydk", its keys are ignored.
constexpr std::array<ChannelKey, 4> kChannelKeys = {{
    {"vivo", AdChannelsType::VIVO},
    {"oppo", AdChannelsType::OPPO},
    {"dy", AdChannelsType::DOUYIN},
    {"mi", AdChannelsType::XIAOMI},
}};

/// A value read as a text: texts as they are, numbers and bools as their JSON text.
std::optional<std::string> textOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // A number is accepted like a text: a ydk written as 99 becomes "99" and equals CorrectYDK.
    // Null, arrays and objects give no text.
    if (value.is_number() || value.is_boolean()) return value.dump();
    return std::nullopt;
}

std::vector<std::string> lettersOf(const std::map<std::string, ADType>& dict) {
    std::vector<std::string> letters;
    letters.reserve(dict.size());
    for (const auto& [letter, type] : dict)
        letters.push_back(letter);
    return letters;
}

/// The kinds closed before `adType` shows at the same spot (fixed lists: asking makes nothing).
std::span<const ADType> competingKinds(ADType adType) {
    // These arrays are static because the returned span only points at them; ordinary locals would
    // be gone when the function returns.
    static constexpr ADType kBeforeLarge[] = {ADType::NativeAD_M_End, ADType::NativeAD_S_End,
                                              ADType::BannerEndAD};
    static constexpr ADType kBeforeBanner[] = {ADType::NativeAD_M_End, ADType::NativeAD_S_End};
    static constexpr ADType kBeforeMedium[] = {ADType::NativeAD_L_End, ADType::NativeAD_S_End,
                                               ADType::BannerEndAD};
    static constexpr ADType kBeforeSmall[] = {ADType::NativeAD_L_End, ADType::NativeAD_M_End,
                                              ADType::BannerEndAD};
    switch (adType) {
    case ADType::NativeStartAD:
    case ADType::NativeAD_L:
        return kBeforeLarge;
    case ADType::BannerStartAD:
        return kBeforeBanner;
    case ADType::NativeAD_M:
        return kBeforeMedium;
    case ADType::NativeAD_S:
        return kBeforeSmall;
    default:
        return {};
    }
}

/// The text under `key`, when present and readable as one (anything else is logged).
std::optional<std::string> keyText(const nlohmann::json& object, const char* key, const std::string& tips) {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    std::optional<std::string> text = textOf(*it);
    if (!text) wm::log::warning("{}{}: not a text; ignored", tips, key);
    return text;
}

/// Reads one flag-and-seconds key of a channel object into the record; the host's document
/// also logs each changed field of a channel it updates.
void readFlagSeconds(const nlohmann::json& object, const char* key, const char* flagName,
                     const char* timeName, bool& flag, float& seconds, bool logUpdate,
                     const std::string& tips, AdChannelsType channel) {
    const std::optional<std::string> text = keyText(object, key, tips);
    if (!text) return;
    const std::optional<AdFlagSeconds> parsed = ParseFlagSeconds(*text);
    if (!parsed) return;
    // The text may parse to seconds without a flag. The flag then keeps its value while the
    // seconds are still overwritten.
    if (parsed->flag) flag = *parsed->flag;
    seconds = parsed->seconds;
    if (!logUpdate) return;
    wm::log::info("{}  解析成功  更新 {}\nchannelsType - {}\n{} - {} - {}", tips, flagName, NameOf(channel),
                  key, flagName, flag ? "True" : "False");
    wm::log::info("{}  解析成功  更新 {}\nchannelsType - {}\n{} - {} - {}", tips, timeName, NameOf(channel),
                  key, timeName, seconds);
}

void readLetters(const nlohmann::json& object, const char* key, std::vector<std::string>& list,
                 const std::vector<std::string>& known, bool logIt, const std::string& tips) {
    const std::optional<std::string> text = keyText(object, key, tips);
    if (!text) return;
    // Replaces the whole list. When the key is absent or not a text, this line is not reached and
    // the list stays as it was.
    list = ParseLetters(*text, known);
    if (!logIt) return;
    std::string letters;
    for (const std::string& letter : list)
        letters += letter + " ";
    wm::log::info("{}  解析成功  更新 {}\n{}", tips, key, letters);
}

} // namespace

// Binds the host's message names to the methods. The text that comes with a message is dropped, as
// none of the four takes an argument.
void ADInterface::awake() {
    defineMethod("FinishAdvertisement", [this](const std::string&) { FinishAdvertisement(); });
    defineMethod("FailAdvertisement", [this](const std::string&) { FailAdvertisement(); });
    defineMethod("AdGamePause", [this](const std::string&) { AdGamePause(); });
    defineMethod("AdGameResume", [this](const std::string&) { AdGameResume(); });
}

void ADInterface::onDestroy() {
    // A zero token means no subscription. Init tests the same token, so a second Init reads the
    // parameters again but does not subscribe twice.
    if (channelToken_) BuildSetting::Instance().adChannelEvent.remove(channelToken_);
    channelToken_ = 0;
}

void ADInterface::Init() {
    isInit = true;
    object().setName(kObjectName);
    if (!object().transform().parent()) engine().dontDestroyOnLoad(object());
    // From here on the host's messages and advert events reach this engine.
    wm::HostBridge::connect(engine().hostInbox());
    (void)AdConfigData::Instance();
    ReadParams();
    // Registers for advert events only after the parameters are read, so the letter table and the
    // records are in place before an event can lead to ShowAd.
    AdEventInterface::Instance().Init();
    if (!channelToken_) {
        // The subscription holds a Ref and tests it on each event, so it does nothing once the Ref
        // yields null.
        const wm::Ref<ADInterface> self = this;
        channelToken_ = BuildSetting::Instance().adChannelEvent.add([self] {
            if (ADInterface* a = self.get()) a->UpdateCurAdVodmData();
        });
    }
}

void ADInterface::ReadParams() {
    // Must be filled before any ReadDocument call, which passes these letters to the list parser
    // as the known ones. TakeSubstitute later looks the letters up here.
    largeDictDef = {{"q", ADType::SceneVideoAD},
                    {"y", ADType::NativeStartAD},
                    {"L", ADType::NativeAD_L},
                    {"k", ADType::SplashStart}};
    const std::optional<std::string> local = wm::AssetDatabase::instance().loadResourceText(kLocalPath);
    if (!local || local->empty()) {
        wm::log::error("加载配置失败");
    } else {
        wm::log::info("本地Json--{}", *local);
        ReadDocument(*local, false);
    }
    std::string params;
    // The host's document is read second, so its channel records replace the local ones. If the
    // call fails or returns an empty text, the local records stay in force.
    const bool ok = CallHost([&](wm::Host& host) { return host.getParams(params); });
    if (!ok || params.empty()) {
        wm::log::error("---安卓加载配置失败");
        return;
    }
    wm::log::info("安卓Json--{}", params);
    ReadDocument(params, true);
}

void ADInterface::ReadDocument(const std::string& text, bool fromHost) {
    _tipsStr = fromHost ? kHostTips : kLocalTips;
    // Parses without exceptions. A text that is not a JSON object is logged and leaves the ydk and
    // all records as they were.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        wm::log::error("{}  解析失败", _tipsStr);
        return;
    }
    if (const auto ydk = doc.find("ydk"); ydk != doc.end()) {
        if (const std::optional<std::string> value = textOf(*ydk)) {
            _ydk = *value;
            wm::log::info("{}  解析成功\n ydk - {}", _tipsStr, _ydk);
            // The test here only chooses a log line, and the records below are stored either way.
            // IsLimitAd and the two loops test the ydk again when they run.
            if (!IsCorrectYDK()) wm::log::info("{}  YDK 不正确  将不会应用配置", _tipsStr);
        } else {
            wm::log::warning("{}ydk: not a text; ignored", _tipsStr);
        }
    }
    const std::vector<std::string> known = lettersOf(largeDictDef);
    for (const ChannelKey& entry : kChannelKeys) {
        const auto it = doc.find(entry.key);
        if (it == doc.end()) continue;
        if (!it->is_object()) {
            wm::log::warning("{}{}: not an object; ignored", _tipsStr, entry.key);
            continue;
        }
        // Looked up before the record is stored, because afterwards the channel would always be
        // found and an addition would be logged as a change.
        const bool replacing = _AdVodmDataDict.count(entry.channel) > 0;
        const bool logUpdate = fromHost && replacing;
        // Each channel starts from a fresh record, so documents are not merged key by key. If the
        // local entry has "loop_L" and the host's entry for that channel lacks it, the loop goes
        // back to the AdVodmData defaults.
        AdVodmData record;
        record._Channels = entry.channel;
        readFlagSeconds(*it, "limit_AD", "isLimitAd", "limitTime", record._isLimitAd, record._limitTime,
                        logUpdate, _tipsStr, entry.channel);
        readFlagSeconds(*it, "loop_S", "isLoopS", "loopTimeS", record._isLoopS, record._loopTimeS, logUpdate,
                        _tipsStr, entry.channel);
        readFlagSeconds(*it, "loop_L", "isLoopL", "loopTimeL", record._isLoopL, record._loopTimeL, logUpdate,
                        _tipsStr, entry.channel);
        readLetters(*it, "largeAd_point", record.largeAdPointList, known, true, _tipsStr);
        readLetters(*it, "largeAd_loop", record.largeAdLoopList, known, fromHost, _tipsStr);
        _AdVodmDataDict[entry.channel] = record;
        wm::log::info("{}  解析成功   {} 一条数据\n  {}", _tipsStr, replacing ? "修改" : "添加",
                      record.Summary());
    }
    const auto current = _AdVodmDataDict.find(BuildSetting::Instance().adChannel);
    if (current != _AdVodmDataDict.end()) {
        // This is a copy, so storing a new record in the dictionary has no effect on the scheduler
        // until the copy is taken again.
        _curVodmData = current->second;
        wm::log::info("{}  解析成功   当前应用数据为\n  {}", _tipsStr, _curVodmData->Summary());
    }
}

// Called through the subscription made in Init. It chooses among the records already read and does
// not ask the host for parameters again.
void ADInterface::UpdateCurAdVodmData() {
    const auto current = _AdVodmDataDict.find(BuildSetting::Instance().adChannel);
    if (current == _AdVodmDataDict.end()) return;
    _curVodmData = current->second;
    wm::log::info("{}  解析成功   当前应用数据为\n  {}", _tipsStr, _curVodmData->Summary());
}

const AdVodmData& ADInterface::CurrentRecord() const {
    // Gives the function something lasting to refer to before any record applies. Callers should
    // fetch the reference anew each time, since a later document or channel change overwrites what
    // it refers to.
    static const AdVodmData empty;
    return _curVodmData ? *_curVodmData : empty;
}

bool ADInterface::IsADEnable(ADSpot spot) {
    bool enable = true;
    if (!CallHost([&](wm::Host& host) { return host.isADEnable(NameOf(spot), enable); })) return true;
    return enable;
}

void ADInterface::ShowToast(const std::string& info) {
    wm::log::info("{}", info);
    if (!BuildSetting::Instance().isGameShowToast) return;
    CallHost([&](wm::Host& host) {
        // The inner function may run after ShowToast has returned, so it captures its own copy of
        // `info`; a reference could dangle.
        return host.runOnUiThread([info] { CallHost([&](wm::Host& h) { return h.showToast(info); }); });
    });
}

void ADInterface::CloseCompeting(ADType adType, ADSpot adSpot, const std::string& mark) {
    for (ADType closing : competingKinds(adType))
        CloseAd(closing, adSpot, mark);
}

// Works through the queue from the front. With "q" then "L" queued, the first call sets
// SceneVideoAD, the second NativeAD_L, and the third returns false and leaves `adType` alone.
bool ADInterface::TakeSubstitute(ADSpot adSpot, ADType& adType) {
    const auto queue = largeQueueDict.find(adSpot);
    if (queue == largeQueueDict.end() || queue->second.empty()) return false;
    const std::string letter = queue->second.front();
    queue->second.pop_front();
    // at() throws for a letter missing from the table, so the queues may hold only letters of
    // largeDictDef.
    const ADType substitute = largeDictDef.at(letter);
    wm::log::info("替换广告类型: {} -> {}", NameOf(adType), NameOf(substitute));
    adType = substitute;
    // Restarts the wait of the large native loop, so a large advert requested elsewhere also
    // pushes the next looped one back.
    _timerNativeL = 0;
    return true;
}

// For a large kind with letters "y" and "L", a new call shows NativeStartAD, the next call with
// isNewCall false shows NativeAD_L, and the one after that finds the queue empty and stops.
// Closing goes by the kind asked for, before any substitution.
void ADInterface::ShowAd(ADType adType, ADSpot adSpot, const std::string& mark, bool isNewCall) {
    CloseCompeting(adType, adSpot, mark);
    if (IsLargeADType(adType)) {
        if (isNewCall) {
            const AdVodmData& record = CurrentRecord();
            const bool loopSpot = adSpot == ADSpot::Banner || adSpot == ADSpot::LoopNative_L;
            const std::vector<std::string>& letters =
                loopSpot ? record.largeAdLoopList : record.largeAdPointList;
            std::deque<std::string>& queue = largeQueueDict[adSpot];
            // Overwrites whatever an earlier request left at this spot, so fallbacks always belong
            // to the latest request.
            queue.assign(letters.begin(), letters.end());
            // The result is ignored on purpose: with an empty letter list, the requested kind
            // itself is shown.
            TakeSubstitute(adSpot, adType);
            _timerNativeL = 0;
        } else if (!TakeSubstitute(adSpot, adType)) {
            wm::log::info("adSpot - {}   兜底全都失败", NameOf(adSpot));
            return;
        }
    }
    // Runs after the substitution, so the kind actually due to be shown is judged. IsLimitAd must
    // stay last in the condition, because a pass resets its timer. Fallback calls skip the limit.
    if (isNewCall && BuildSetting::Instance().adChannel == AdChannelsType::XIAOMI && IsLimitAd(adType))
        return;
    wm::log::info("<color=#00FF00>展示广告-{}-{}-{}</color>", NameOf(adType), NameOf(adSpot), mark);
    CallHost([&](wm::Host& host) { return host.showAd(NameOf(adType), NameOf(adSpot), mark); });
}

void ADInterface::CloseAd(ADType adType, ADSpot adSpot, const std::string& mark) {
    wm::log::info("<color=#FF0033>关闭广告-{}-{}-{}</color>", NameOf(adType), NameOf(adSpot), mark);
    CallHost([&](wm::Host& host) { return host.closeAd(NameOf(adType), NameOf(adSpot), mark); });
}

bool ADInterface::IsLimitAd(ADType kind) {
    const AdVodmData& record = CurrentRecord();
    if (!IsCorrectYDK() || !record._isLimitAd || !IsLargeADType(kind)) return false;
    // With a limit of 30 seconds, a request at 12 is refused and the timer runs on; at 30 it
    // passes and the timer returns to 0. The timer starts at 100, so a limit up to 100 does not
    // hold back the first large advert.
    if (_timerLimit < record._limitTime) {
        wm::log::info("<color=red>展示失败 {}  未达{}秒 {}/{}</color>", NameOf(kind), record._limitTime,
                      _timerLimit, record._limitTime);
        return true;
    }
    _timerLimit = 0;
    return false;
}

void ADInterface::Answer(bool rewarded, const char* name) {
    wm::log::info("{}", name);
    if (!adFinishCallBack) return;
    // Taken out before the call: a request made from within the callback stays pending.
    const std::function<void(bool)> callback = std::move(adFinishCallBack);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly. A repeated
    // host message then finds nothing pending. Clearing after the call would erase a callback set
    // from within it.
    adFinishCallBack = nullptr;
    callback(rewarded);
    wm::log::info("{} end", name);
}

void ADInterface::FinishAdvertisement() {
    Answer(true, "FinishAdvertisement");
}

void ADInterface::FailAdvertisement() {
    Answer(false, "FailAdvertisement");
}

void ADInterface::lateUpdate() {
    if (!isInit) return;
    const float dt = engine().clock().deltaTime;
    const AdVodmData& record = CurrentRecord();
    _timerLimit += dt;
    // bannerCT grows only while the loop is allowed, and it keeps its value in between. It starts
    // at 100, so an interval up to 100 brings the first banner on the first allowed frame.
    if (canLoopBanner && IsCorrectYDK() && record._isLoopS) {
        bannerCT += dt;
        if (bannerCT >= record._loopTimeS) {
            // Set to zero rather than reduced by the interval, so one long frame leads to one
            // request, not several.
            bannerCT = 0;
            ShowAd(ADType::NativeAD_S, ADSpot::Banner, "", true);
        }
    }
    // The large native timer stands still while IsBeginGame is set. The limit timer and the banner
    // loop above keep running.
    if (IsBeginGame) return;
    _timerNativeL += dt;
    // The timer also grows while this loop is switched off, so the advert can come at once when
    // the loop is switched on.
    if (IsCorrectYDK() && record._isLoopL && _timerNativeL >= record._loopTimeL) {
        _timerNativeL = 0;
        ShowAd(ADType::NativeAD_L, ADSpot::LoopNative_L, "", true);
    }
}

} // namespace wendmoor
