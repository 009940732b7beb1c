#pragma once
/// DevelopmentHost: the host app of the desktop (and browser) game, standing in for the phone
/// app so the game behaves as it would there. A full-screen advert shows as the host's own
/// overlay with its kind and placement, a countdown and a close button: watched to its end it
/// is answered finished, closed early failed. Banners and natives show as labelled strips at
/// the bottom until the game closes them. Analytics go as JSON lines to analytics.jsonl in
/// the data folder; toasts stay on screen for a few seconds; a vibration pulse shakes the
/// picture slightly; more-games and about are logged. The exit request asks "quit?" in the
/// host's overlay and quits only on yes; a second exit request answers no, as a phone's back
/// key closes its dialog.
///
/// The class holds what the host shows and decides, and draws nothing: an app draws it from
/// screen(), toasts(), quitAsked() and the button rectangles below (the desktop with its own
/// interface canvas, the browser page with its own elements), so every app behaves alike.
/// Everything runs on the main thread: the app calls update() once a frame with real time and
/// hands every press to tap() before the game sees it; a press tap() takes never reaches the
/// game. docs/host.md describes the state for a new app.

#include "platform/host/AdScreen.h"
#include "platform/host/Host.h"

#include <filesystem>
#include <string>
#include <vector>

namespace wm {

class DevelopmentHost : public Host {
public:
    /// Seconds a full-screen advert runs before it counts as watched.
    static constexpr double kAdvertSeconds = 5;
    static constexpr double kToastSeconds = 3.5;
    /// The analytics file's name in the data folder.
    static constexpr const char* kAnalyticsFileName = "analytics.jsonl";
    /// Analytics lines kept in the file (the oldest go first).
    static constexpr std::size_t kMaxAnalyticsLines = 10000;

    struct Toast {
        std::string text;
        double remaining = 0;
    };
    /// The "quit?" overlay's two buttons, in fractions of the screen (origin bottom left); the
    /// full-screen advert's close button is AdScreen::kCloseButton.
    static constexpr AdScreen::Rect kQuitYes{0.18f, 0.42f, 0.28f, 0.07f};
    static constexpr AdScreen::Rect kQuitNo{0.54f, 0.42f, 0.28f, 0.07f};

    /// `analyticsFile` "" keeps the analytics in memory only.
    DevelopmentHost(AdProtocol protocol, std::filesystem::path analyticsFile);

    void setParams(std::string params) { params_ = std::move(params); }
    /// Reward and Decline show every advert (the player watches or closes it); Fail and Never
    /// make the host fail each advert or never show one.
    void setAdAnswer(AdAnswer answer) { answer_ = answer; }

    /// Counts full-screen adverts in frames, one a call of update(), as the recording host does:
    /// a recorded attempt then meets each advert's end on the same frame in either app.
    void countInFrames(int advertFrames, double frameSeconds);
    /// What is left of the full-screen advert's countdown, in seconds (0 when none is up).
    double advertSecondsLeft() const;

    /// One frame of `seconds` real time: the advert counts down, toasts and shakes fade.
    void update(double seconds);
    /// A touch at (fx, fy) in fractions of the screen; true when the host's overlay took it.
    bool tap(float fx, float fy);

    AdScreen& screen() { return screen_; }
    const AdScreen& screen() const { return screen_; }
    const std::vector<Toast>& toasts() const { return toasts_; }
    bool quitAsked() const { return quitAsked_; }
    /// Yes was pressed: the app saves and ends.
    bool quitConfirmed() const { return quitConfirmed_; }
    /// The picture's shake offset now, in fractions of the screen's width.
    float shakeX() const;
    float shakeY() const;
    /// What was written to the analytics file (for tests and the overlay).
    const std::vector<std::string>& analyticsLines() const { return analytics_; }
    /// Analytics lines made since the host was made (the newest of them end analyticsLines()).
    std::size_t analyticsMade() const { return analyticsMade_; }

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
    /// Appends one analytics line {"call", "name", "params"} and writes the file.
    HostStatus analytics(std::string_view call, std::string_view name, std::string_view params);
    void shake(double seconds, std::int32_t amplitude);

    AdScreen screen_;
    std::filesystem::path analyticsFile_;
    std::vector<std::string> analytics_;
    std::string params_ = "{}";
    std::vector<Toast> toasts_;
    double clock_ = 0;
    double shakeLeft_ = 0;
    float shakeStrength_ = 0;
    bool quitAsked_ = false;
    bool quitConfirmed_ = false;
    std::size_t analyticsMade_ = 0;
    AdAnswer answer_ = AdAnswer::Reward;
    /// 0 counts adverts in seconds.
    int advertFrames_ = 0;
    double frameSeconds_ = 0;
};

} // namespace wm
