#pragma once
/// AdEventListener: what the host app reports about the advert on screen. Each call carries the
/// advert's kind and placement as the texts the game sent with showAd.
///
/// The host may call from any thread; the bridge hands the host a wrapper that queues each call
/// and delivers it to the game's listener on the main thread, in step 1 of the frame.

#include <string>

namespace wm {

class AdEventListener {
public:
    virtual ~AdEventListener() = default;
    virtual void onAdLoad(const std::string& adType, const std::string& adSpot) = 0;
    virtual void onAdShow(const std::string& adType, const std::string& adSpot) = 0;
    virtual void onUserReward(const std::string& adType, const std::string& adSpot) = 0;
    virtual void onAdClose(const std::string& adType, const std::string& adSpot) = 0;
    virtual void onAdShowFail(const std::string& adType, const std::string& adSpot) = 0;
};

} // namespace wm
