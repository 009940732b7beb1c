/*
 * Receives the host's advert events and turns them into one reward answer and follow-up requests
 * to ADInterface. Init must run before the host can deliver events. An advert's events build on
 * each other through hasReward: showing clears it, a reward sets it, and closing hands it to the
 * stored callback.
 */
#include "host/AdEventInterface.h"

#include "core/ADSpotNames.h"
#include "host/ADInterface.h"
#include "host/HostCall.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace wendmoor {
namespace {

/// Screens whose large advert is followed by their medium native advert when it closes.
constexpr std::array<std::string_view, 6> kMediumAfterLarge = {
    "GameUnlockPanel", "GameWinPanel",     "GameLosePanel",
    "OpenChest",       "GameRunLosePanel", "GameElementUnlockPanel",
};

} // namespace

std::shared_ptr<AdEventInterface>& AdEventInterface::shared() {
    // Created on the first call and held in a shared_ptr, because Init passes shared ownership to
    // the host bridge.
    static std::shared_ptr<AdEventInterface> instance = std::make_shared<AdEventInterface>();
    return instance;
}

AdEventInterface& AdEventInterface::Instance() {
    return *shared();
}

void AdEventInterface::Init() {
    wm::log::info("AdEventInterface-Init-setAdInterface");
    const std::shared_ptr<wm::AdEventListener> listener = wm::HostBridge::queued(shared());
    CallHostQuietly([&](wm::Host& host) { return host.setAdInterface(listener); });
}

void AdEventInterface::SetAdCallBack(std::function<void(bool)> callback) {
    adCallBack = std::move(callback);
    // A reward left from an earlier advert must not count for the new callback. A callback still
    // waiting is replaced without being called.
    hasReward = false;
}

void AdEventInterface::onAdLoad(const std::string& adType, const std::string&) {
    wm::log::info("AdEventInterface-onAdLoad-{}", adType);
}

void AdEventInterface::onAdShow(const std::string& adType, const std::string&) {
    wm::log::info("AdEventInterface-onAdShow-{}", adType);
    hasReward = false;
}

void AdEventInterface::onUserReward(const std::string& adType, const std::string&) {
    wm::log::info("AdEventInterface-onUserReward-{}", adType);
    hasReward = true;
}

void AdEventInterface::onAdClose(const std::string& adType, const std::string& adSpot) {
    wm::log::info("AdEventInterface-onAdClose-{}", adType);
    if (adCallBack) {
        wm::log::info("AdEventInterface-执行回调-{}", hasReward ? "True" : "False");
        // Callback and flag are taken out and reset before the call, so a callback that requests
        // another advert and sets a new callback does not lose it.
        const std::function<void(bool)> callback = std::move(adCallBack);
        const bool rewarded = hasReward;
        adCallBack = nullptr;
        hasReward = false;
        callback(rewarded);
    }
    if (adType == "NativeAD_L" || adType == "NativeStartAD") {
        ADSpot spot{};
        const bool mediumAfter =
            std::find(kMediumAfterLarge.begin(), kMediumAfterLarge.end(), adSpot) != kMediumAfterLarge.end();
        // For example, when NativeAD_L closes at "GameWinPanel", NativeAD_M is requested at that
        // same spot. This comes after the reward callback has run.
        if (mediumAfter && TryParse(adSpot, spot))
            ADInterface::Instance().ShowAd(ADType::NativeAD_M, spot, "", true);
    }
    wm::log::info("AdEventInterface-onAdClose-end");
}

void AdEventInterface::onAdShowFail(const std::string& adType, const std::string& adSpot) {
    wm::log::info("AdEventInterface-onAdShowFail-{}", adType);
    ADType type{};
    ADSpot spot{};
    if (!TryParse(adType, type) || !TryParse(adSpot, spot)) return;
    // A large kind moves on to the spot's next queued substitute, hence isNewCall false. A failed
    // NativeAD_S is retried as a new BannerStartAD request, and other kinds end here, as do names
    // that do not parse.
    if (IsLargeADType(type))
        ADInterface::Instance().ShowAd(type, spot, "", false);
    else if (type == ADType::NativeAD_S)
        ADInterface::Instance().ShowAd(ADType::BannerStartAD, spot, "", true);
}

} // namespace wendmoor
