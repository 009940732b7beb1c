#pragma once
/// RecordingHost: the host of tests and the simulator. It records every call in order with its
/// arguments as texts, and answers adverts as scripted: one AdAnswer for every placement, or
/// one per placement where a test needs it. A rewarded advert runs for rewardFrames() frames
/// of advanceFrame(); a declined one waits until the player presses its close button.
///
/// Calls may be read from any thread; the scripted advert flow runs on the main thread.

#include "platform/host/AdScreen.h"
#include "platform/host/Host.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace wm {

class RecordingHost : public Host {
public:
    struct Call {
        std::string name;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    /// Frames a rewarded advert runs unless a script says otherwise.
    static constexpr int kDefaultRewardFrames = 30;

    explicit RecordingHost(AdProtocol protocol);

    // Script.
    void setParams(std::string params) { params_ = std::move(params); }
    void setAdAnswer(AdAnswer answer) { answer_ = answer; }
    void setAdAnswer(const std::string& adSpot, AdAnswer answer) { spotAnswers_[adSpot] = answer; }
    AdAnswer adAnswerFor(const std::string& adSpot) const;
    void setRewardFrames(int frames) { rewardFrames_ = frames; }
    int rewardFrames() const { return rewardFrames_; }
    void setAdEnable(const std::string& adSpot, bool enable) { adEnable_[adSpot] = enable; }
    /// Makes every later call named `name` (as recorded, e.g. "showAd") fail with `message`.
    void failCalls(const std::string& name, std::string message);

    // The app's own time and the player at its screen.
    /// One frame passes: a rewarded advert counts down.
    void advanceFrame() { screen_.advance(1); }
    AdScreen& screen() { return screen_; }
    /// The listener the game registered (the bridge's queueing wrapper), or null.
    std::shared_ptr<AdEventListener> listener() const;

    // Record.
    std::vector<Call> calls() const;
    /// The calls named `name`, in order.
    std::vector<Call> callsNamed(std::string_view name) const;
    int countOf(std::string_view name) const { return static_cast<int>(callsNamed(name).size()); }
    void clearCalls();

    HostStatus getParams(std::string& out) override;
    HostStatus showAd(std::string_view adType, std::string_view adSpot, std::string_view mark) override;
    HostStatus closeAd(std::string_view adType, std::string_view adSpot, std::string_view mark) override;
    HostStatus setAdInterface(std::shared_ptr<AdEventListener> listener) override;
    HostStatus isADEnable(std::string_view adSpot, bool& out) override;
    HostStatus onExitGame() override;
    HostStatus moreGame() override;
    HostStatus onAboutInfo() override;
    HostStatus runOnUiThread(std::function<void()> task) override;
    HostStatus showToast(std::string_view text) override;
    HostStatus sendEvent(std::string_view name, std::string_view params) override;
    HostStatus gameEvent(std::string_view name, std::string_view params) override;
    HostStatus startLevel(std::string_view level) override;
    HostStatus failLevel(std::string_view level) override;
    HostStatus finishLevel(std::string_view level) override;
    HostStatus payEvent(float price, float coin, std::int32_t source) override;
    HostStatus payEvent(float money, std::string_view item, std::int32_t number, float price,
                        std::int32_t source) override;
    HostStatus pageStart(std::string_view page) override;
    HostStatus pageEnd(std::string_view page) override;
    HostStatus shakePhone(std::int64_t milliseconds, std::int32_t amplitude) override;
    HostStatus shakePhoneSequence(std::int64_t milliseconds, std::int32_t amplitude,
                                  std::int32_t repeat) override;
    HostStatus shakeStop() override;

private:
    /// Records the call; the scripted failure for its name, if any.
    HostStatus record(std::string name, std::vector<std::string> args);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<std::string, std::string, std::less<>> failures_;
    std::shared_ptr<AdEventListener> listener_;

    std::string params_;
    AdAnswer answer_ = AdAnswer::Reward;
    std::map<std::string, AdAnswer> spotAnswers_;
    std::map<std::string, bool, std::less<>> adEnable_;
    int rewardFrames_ = kDefaultRewardFrames;
    AdScreen screen_;
};

} // namespace wm
