#pragma once
/// AdEventInterface: the game's listener for the host's advert events. The host reaches it
/// through the bridge's queueing wrapper, so every method runs on the main thread in step 1 of
/// a frame. A large advert that closes on one of the screens with a medium native advert is
/// followed by that medium advert; a failed large advert moves on to the spot's next
/// substitute, a failed small native advert to a banner.

#include "platform/host/AdEventListener.h"

#include <functional>
#include <memory>
#include <string>

namespace wendmoor {

class AdEventInterface : public wm::AdEventListener {
public:
    /// The shared instance, created on first use.
    static AdEventInterface& Instance();

    /// Registers this listener with the host; any failure is swallowed without a word.
    void Init();
    /// Stores a callback answered with hasReward on the next close (the game's flows use the
    /// scheduler's pending callback instead).
    void SetAdCallBack(std::function<void(bool)> callback);

    void onAdLoad(const std::string& adType, const std::string& adSpot) override;
    void onAdShow(const std::string& adType, const std::string& adSpot) override;
    void onUserReward(const std::string& adType, const std::string& adSpot) override;
    void onAdClose(const std::string& adType, const std::string& adSpot) override;
    void onAdShowFail(const std::string& adType, const std::string& adSpot) override;

    bool hasReward = false;
    std::function<void(bool)> adCallBack;

private:
    static std::shared_ptr<AdEventInterface>& shared();
};

} // namespace wendmoor
