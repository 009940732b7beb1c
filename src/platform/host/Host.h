#pragma once
/// Host: every call from the game to the app that hosts it — adverts, the activity, toasts,
/// analytics and vibration. On a phone an adapter forwards each call to the app's own classes;
/// the desktop and browser builds use the development host, tests and the simulator the
/// recording host.
///
/// Calls come from the game's main thread. A call that fails answers a HostStatus with the
/// host's message; the bridge (HostBridge) also turns anything a host throws into one. The way
/// back (advert events, messages to named scene objects) goes through HostBridge and is queued
/// for the main thread.

#include "platform/host/AdEventListener.h"
#include "platform/host/HostStatus.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace wm {

class Host {
public:
    virtual ~Host() = default;

    // Adverts. Kind and placement travel as the game's member names; `mark` is always "".
    /// The host's advert parameters (a JSON text), or "" when it has none.
    virtual HostStatus getParams(std::string& out) = 0;
    virtual HostStatus showAd(std::string_view adType, std::string_view adSpot, std::string_view mark) = 0;
    virtual HostStatus closeAd(std::string_view adType, std::string_view adSpot, std::string_view mark) = 0;
    /// Registers the advert listener; later advert events go to it. `listener` is already the
    /// bridge's queueing wrapper: the host may call it from any thread.
    virtual HostStatus setAdInterface(std::shared_ptr<AdEventListener> listener) = 0;

    // The activity.
    /// Whether the placement may show adverts now.
    virtual HostStatus isADEnable(std::string_view adSpot, bool& out) = 0;
    /// The back or home key: the host decides whether and how the app ends.
    virtual HostStatus onExitGame() = 0;
    virtual HostStatus moreGame() = 0;
    virtual HostStatus onAboutInfo() = 0;
    /// Runs `task` on the host's interface thread (the desktop hosts run it at once).
    virtual HostStatus runOnUiThread(std::function<void()> task) = 0;
    /// A long toast (a few seconds) of `text`. Called from within a runOnUiThread task.
    virtual HostStatus showToast(std::string_view text) = 0;

    // Analytics.
    virtual HostStatus sendEvent(std::string_view name, std::string_view params) = 0;
    virtual HostStatus gameEvent(std::string_view name, std::string_view params) = 0;
    virtual HostStatus startLevel(std::string_view level) = 0;
    virtual HostStatus failLevel(std::string_view level) = 0;
    virtual HostStatus finishLevel(std::string_view level) = 0;
    virtual HostStatus payEvent(float price, float coin, std::int32_t source) = 0;
    virtual HostStatus payEvent(float money, std::string_view item, std::int32_t number, float price,
                                std::int32_t source) = 0;
    virtual HostStatus pageStart(std::string_view page) = 0;
    virtual HostStatus pageEnd(std::string_view page) = 0;

    // Vibration.
    virtual HostStatus shakePhone(std::int64_t milliseconds, std::int32_t amplitude) = 0;
    virtual HostStatus shakePhoneSequence(std::int64_t milliseconds, std::int32_t amplitude,
                                          std::int32_t repeat) = 0;
    virtual HostStatus shakeStop() = 0;
};

} // namespace wm
