/*
 * Plays the host's part in memory: the game's calls change an advert screen, a toast list, a quit
 * question, a shake and an analytics log, and the app reads that state back to draw it. update()
 * moves the one clock behind log times and shakes and ages the toasts, while tap() can end an
 * advert or settle the quit question. The Host calls here return success, except an analytics call
 * whose file can't be written. Nothing is locked, so calls, updates and reads have to share one
 * thread.
 */
#include "platform/host/DevelopmentHost.h"

#include "platform/log/Log.h"
#include "platform/storage/Files.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace wm {
namespace {

std::string text(std::string_view s) {
    return std::string(s);
}

} // namespace

DevelopmentHost::DevelopmentHost(AdProtocol protocol, std::filesystem::path analyticsFile)
    : screen_(std::move(protocol)), analyticsFile_(std::move(analyticsFile)) {
    // Without a file the log starts empty, and analytics() later stops before its write.
    if (analyticsFile_.empty()) return;
    // Earlier sessions' lines stay: the file is one log across runs.
    std::istringstream earlier(readFileText(analyticsFile_).value_or(""));
    // Moving out of `line` is fine, since getline clears the string before it reads the next one.
    for (std::string line; std::getline(earlier, line);) {
        if (!line.empty()) analytics_.push_back(std::move(line));
    }
    // The newest lines survive: with 10,003 loaded, the first 3 go. The size has to be checked
    // first, because for a shorter list the second iterator would lie before the beginning.
    if (analytics_.size() > kMaxAnalyticsLines)
        analytics_.erase(analytics_.begin(), analytics_.end() - static_cast<long>(kMaxAnalyticsLines));
}

// Zero or a negative count goes back to timing in seconds. Call it while no advert is up: showAd()
// picks the unit when an advert starts and update() picks it again at each step, so a change in
// between would count 5 seconds as 5 frames.
void DevelopmentHost::countInFrames(int advertFrames, double frameSeconds) {
    advertFrames_ = std::max(advertFrames, 0);
    frameSeconds_ = std::max(frameSeconds, 0.0);
}

double DevelopmentHost::advertSecondsLeft() const {
    const std::optional<AdScreen::Shown>& shown = screen_.fullScreen();
    if (!shown) return 0;
    // `remaining` is in the unit showAd() passed on, so frames are converted here: 120 frames left
    // at 0.02 s each give 2.4 s.
    return std::max(0.0, advertFrames_ > 0 ? shown->remaining * frameSeconds_ : shown->remaining);
}

void DevelopmentHost::update(double seconds) {
    clock_ += seconds;
    const std::optional<AdScreen::Shown>& shown = screen_.fullScreen();
    const bool advertUp = shown.has_value();
    // Read before advance(), because `shown` refers into the screen and the advert it describes
    // may be gone afterwards.
    const bool rewards = advertUp && shown->look.rewards;
    // In frame mode each update counts as 1 whatever `seconds` says, so uneven frame times don't
    // move the advert's end.
    screen_.advance(advertFrames_ > 0 ? 1.0 : seconds);
    // An advert that was up before the step and is gone after it counts as watched. Its toast is
    // added before the toasts age, so this frame's time already comes off it.
    if (advertUp && !screen_.fullScreen())
        showToast(rewards ? "advert watched: rewarded" : "advert watched to its end");
    for (Toast& toast : toasts_)
        toast.remaining -= seconds;
    std::erase_if(toasts_, [](const Toast& t) { return t.remaining <= 0; });
    shakeLeft_ = std::max(0.0, shakeLeft_ - seconds);
}

// The quit question comes before the advert and is modal: a press beside both buttons is taken too
// and leaves the question open. Yes only sets a flag, which the app has to look at to end.
bool DevelopmentHost::tap(float fx, float fy) {
    if (quitAsked_) {
        if (kQuitYes.contains(fx, fy)) {
            log::info("host: quit? yes");
            quitConfirmed_ = true;
            quitAsked_ = false;
        } else if (kQuitNo.contains(fx, fy)) {
            log::info("host: quit? no");
            quitAsked_ = false;
        }
        return true;
    }
    const bool advertUp = screen_.fullScreen().has_value();
    const bool taken = screen_.tap(fx, fy);
    // Comparing the screen before and after the press tells one that closed the advert from one
    // that left it up.
    if (advertUp && !screen_.fullScreen()) showToast("advert closed early: no reward");
    return taken;
}

float DevelopmentHost::shakeX() const {
    if (shakeLeft_ <= 0) return 0;
    // The offset swings between plus and minus the strength; 95 radians a second are about 15
    // swings a second.
    return shakeStrength_ * float(std::sin(clock_ * 95.0));
}

float DevelopmentHost::shakeY() const {
    if (shakeLeft_ <= 0) return 0;
    // A slower rate than shakeX() (about 12 swings a second) keeps the picture from moving back
    // and forth along one line.
    return shakeStrength_ * 0.6f * float(std::cos(clock_ * 77.0));
}

void DevelopmentHost::shake(double seconds, std::int32_t amplitude) {
    // A new pulse replaces the running one and doesn't add to it. The 2-second cap holds for
    // sequences as well.
    shakeLeft_ = std::clamp(seconds, 0.0, 2.0);
    // Amplitude 1…255 as on a phone; the picture moves by at most 1 % of its width.
    shakeStrength_ = 0.002f + 0.008f * float(std::clamp(amplitude, 1, 255)) / 255.0f;
}

HostStatus DevelopmentHost::analytics(std::string_view call, std::string_view name, std::string_view params) {
    nlohmann::ordered_json line;
    // Rounded to milliseconds: 12.34567 is written as 12.346. The clock starts at 0 with each
    // host, so times in the file start over with each session.
    line["t"] = std::round(clock_ * 1000) / 1000;
    line["call"] = call;
    line["name"] = name;
    line["params"] = params;
    // The indent of -1 keeps the object on one line, as the file's format needs. The replace
    // handler swaps invalid UTF-8 for the replacement character, where the default one would
    // throw.
    analytics_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // One line came in, so dropping one restores the cap. analyticsMade_ counts on regardless and
    // can exceed the list's size.
    if (analytics_.size() > kMaxAnalyticsLines) analytics_.erase(analytics_.begin());
    ++analyticsMade_;
    if (analyticsFile_.empty()) return HostStatus::success();
    // The whole log is written again each time, since lines dropped from the front have to leave
    // the file too. If the write fails, the line stays in memory and goes out with the next write
    // that succeeds.
    std::string all;
    for (const std::string& l : analytics_)
        all += l + "\n";
    std::string error;
    if (!writeFileAtomic(analyticsFile_, all, {}, &error))
        return HostStatus::failure(fmt::format("{}: {}", analyticsFile_.string(), error));
    return HostStatus::success();
}

HostStatus DevelopmentHost::getParams(std::string& out) {
    out = params_;
    return HostStatus::success();
}

HostStatus DevelopmentHost::showAd(std::string_view adType, std::string_view adSpot, std::string_view) {
    log::info("host: advert {} at {}", adType, adSpot);
    // Decline is shown like Reward, because here the player does the declining with the close
    // button. The length is in frames or seconds, matching the step update() hands to advance().
    screen_.show(adType, adSpot, answer_ == AdAnswer::Decline ? AdAnswer::Reward : answer_,
                 advertFrames_ > 0 ? double(advertFrames_) : kAdvertSeconds);
    return HostStatus::success();
}

HostStatus DevelopmentHost::closeAd(std::string_view adType, std::string_view adSpot, std::string_view) {
    screen_.close(adType, adSpot);
    return HostStatus::success();
}

HostStatus DevelopmentHost::setAdInterface(std::shared_ptr<AdEventListener> listener) {
    screen_.setListener(std::move(listener));
    return HostStatus::success();
}

HostStatus DevelopmentHost::isADEnable(std::string_view, bool& out) {
    out = true;
    return HostStatus::success();
}

HostStatus DevelopmentHost::onExitGame() {
    quitAsked_ = !quitAsked_;
    log::info("{}", quitAsked_ ? "host: quit?" : "host: quit? no (back)");
    return HostStatus::success();
}

HostStatus DevelopmentHost::moreGame() {
    log::info("host: more games asked for");
    return HostStatus::success();
}

HostStatus DevelopmentHost::onAboutInfo() {
    log::info("host: about asked for");
    return HostStatus::success();
}

HostStatus DevelopmentHost::runOnUiThread(std::function<void()> task) {
    // The desktop's interface thread is the main thread.
    if (task) task();
    return HostStatus::success();
}

HostStatus DevelopmentHost::showToast(std::string_view message) {
    log::info("host: toast {}", message);
    // substr() shortens the count itself when the message has fewer than 200 bytes. The toast
    // needs its own copy, as it outlives the caller's view.
    toasts_.push_back({text(message.substr(0, 200)), kToastSeconds});
    // At most three toasts are kept; a fourth pushes out the oldest even if its time isn't up.
    if (toasts_.size() > 3) toasts_.erase(toasts_.begin());
    return HostStatus::success();
}

HostStatus DevelopmentHost::sendEvent(std::string_view name, std::string_view params) {
    return analytics("SendEvent", name, params);
}
HostStatus DevelopmentHost::gameEvent(std::string_view name, std::string_view params) {
    return analytics("gameEvent", name, params);
}
HostStatus DevelopmentHost::startLevel(std::string_view level) {
    return analytics("StartLevel", level, "");
}
HostStatus DevelopmentHost::failLevel(std::string_view level) {
    return analytics("FailLevel", level, "");
}
HostStatus DevelopmentHost::finishLevel(std::string_view level) {
    return analytics("FinishLevel", level, "");
}
HostStatus DevelopmentHost::payEvent(float price, float coin, std::int32_t source) {
    // The numbers travel as one space-separated text and the name stays empty; the longer overload
    // logs under the same call but puts the item in the name.
    return analytics("PayEvent", "", fmt::format("{} {} {}", price, coin, source));
}
HostStatus DevelopmentHost::payEvent(float money, std::string_view item, std::int32_t number, float price,
                                     std::int32_t source) {
    return analytics("PayEvent", item, fmt::format("{} {} {} {}", money, number, price, source));
}
HostStatus DevelopmentHost::pageStart(std::string_view page) {
    return analytics("pageStart", page, "");
}
HostStatus DevelopmentHost::pageEnd(std::string_view page) {
    return analytics("pageEnd", page, "");
}

HostStatus DevelopmentHost::shakePhone(std::int64_t milliseconds, std::int32_t amplitude) {
    log::info("host: vibrate {} ms at {}", milliseconds, amplitude);
    shake(double(milliseconds) / 1000.0, amplitude);
    return HostStatus::success();
}

HostStatus DevelopmentHost::shakePhoneSequence(std::int64_t milliseconds, std::int32_t amplitude,
                                               std::int32_t repeat) {
    log::info("host: vibrate {} ms at {}, {} times", milliseconds, amplitude, repeat);
    // The repeats become one unbroken shake: 300 ms three times is 0.9 s, while 500 ms ten times
    // is 5 s and is cut to 2 s by shake(). A repeat of 0 or less counts as one.
    shake(double(milliseconds) / 1000.0 * std::clamp(repeat, 1, 10), amplitude);
    return HostStatus::success();
}

HostStatus DevelopmentHost::shakeStop() {
    log::info("host: vibration stopped");
    shakeLeft_ = 0;
    return HostStatus::success();
}

} // namespace wm
