#pragma once
/// RecordingHost: the host of tests and the simulator. It records every call in order with its
/// arguments as texts, and answers adverts as scripted: one AdAnswer for every placement, or
/// one per placement where a test needs it. A rewarded advert runs for rewardFrames() frames
/// of advanceFrame(); a declined one waits until the player presses its close button.
///
/// Calls may be read from any thread; the scripted advert flow runs on the main thread. The
/// record is kept packed in room made at construction, so a call made while the game plays
/// allocates nothing; calls() and callsNamed() build their answers when asked.

#include "platform/host/AdScreen.h"
#include "platform/host/Host.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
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
    AdAnswer adAnswerFor(std::string_view adSpot) const;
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
    int countOf(std::string_view name) const;
    /// How many calls the record holds.
    std::size_t callCount() const;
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
    /// Records the call (`name` is one of the texts above, which live as long as the program);
    /// the scripted failure for its name, if any.
    HostStatus record(std::string_view name, std::initializer_list<std::string_view> args);
    Call callAt(std::size_t index) const;

    /// One recorded call: its arguments are argCount consecutive entries of argEnds_, each the
    /// end of its text in text_ (the text starts where the one before it ended).
    struct Entry {
        std::string_view name;
        std::uint32_t firstArg = 0;
        std::uint32_t argCount = 0;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<std::size_t> argEnds_;
    std::string text_;
    std::map<std::string, std::string, std::less<>> failures_;
    std::shared_ptr<AdEventListener> listener_;

    std::string params_;
    AdAnswer answer_ = AdAnswer::Reward;
    std::map<std::string, AdAnswer, std::less<>> spotAnswers_;
    std::map<std::string, bool, std::less<>> adEnable_;
    int rewardFrames_ = kDefaultRewardFrames;
    AdScreen screen_;
};

} // namespace wm
