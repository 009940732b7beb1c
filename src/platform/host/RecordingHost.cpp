#include "platform/host/RecordingHost.h"

#include <fmt/format.h>

namespace wm {
namespace {

std::string text(std::string_view s) {
    return std::string(s);
}
std::string number(float value) {
    return fmt::format("{}", value);
}

} // namespace

RecordingHost::RecordingHost(AdProtocol protocol) : screen_(std::move(protocol)) {}

AdAnswer RecordingHost::adAnswerFor(const std::string& adSpot) const {
    const auto it = spotAnswers_.find(adSpot);
    return it == spotAnswers_.end() ? answer_ : it->second;
}

void RecordingHost::failCalls(const std::string& name, std::string message) {
    std::lock_guard lock(mutex_);
    failures_[name] = std::move(message);
}

std::shared_ptr<AdEventListener> RecordingHost::listener() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

std::vector<RecordingHost::Call> RecordingHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<RecordingHost::Call> RecordingHost::callsNamed(std::string_view name) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    for (const Call& c : calls_) {
        if (c.name == name) out.push_back(c);
    }
    return out;
}

void RecordingHost::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

HostStatus RecordingHost::record(std::string name, std::vector<std::string> args) {
    std::lock_guard lock(mutex_);
    const auto failure = failures_.find(name);
    calls_.push_back({std::move(name), std::move(args)});
    if (failure != failures_.end()) return HostStatus::failure(failure->second);
    return HostStatus::success();
}

HostStatus RecordingHost::getParams(std::string& out) {
    HostStatus status = record("getParams", {});
    if (status.ok()) out = params_;
    return status;
}

HostStatus RecordingHost::showAd(std::string_view adType, std::string_view adSpot, std::string_view mark) {
    HostStatus status = record("showAd", {text(adType), text(adSpot), text(mark)});
    if (status.ok()) screen_.show(adType, adSpot, adAnswerFor(text(adSpot)), rewardFrames_);
    return status;
}

HostStatus RecordingHost::closeAd(std::string_view adType, std::string_view adSpot, std::string_view mark) {
    HostStatus status = record("closeAd", {text(adType), text(adSpot), text(mark)});
    if (status.ok()) screen_.close(adType, adSpot);
    return status;
}

HostStatus RecordingHost::setAdInterface(std::shared_ptr<AdEventListener> listener) {
    HostStatus status = record("setAdInterface", {});
    if (!status.ok()) return status;
    {
        std::lock_guard lock(mutex_);
        listener_ = listener;
    }
    screen_.setListener(std::move(listener));
    return status;
}

HostStatus RecordingHost::isADEnable(std::string_view adSpot, bool& out) {
    HostStatus status = record("IsADEnable", {text(adSpot)});
    if (!status.ok()) return status;
    std::lock_guard lock(mutex_);
    const auto it = adEnable_.find(adSpot);
    out = it == adEnable_.end() || it->second;
    return status;
}

HostStatus RecordingHost::onExitGame() {
    return record("OnExitGame", {});
}
HostStatus RecordingHost::moreGame() {
    return record("MoreGame", {});
}
HostStatus RecordingHost::onAboutInfo() {
    return record("OnAboutInfo", {});
}

HostStatus RecordingHost::runOnUiThread(std::function<void()> task) {
    HostStatus status = record("runOnUiThread", {});
    if (status.ok() && task) task();
    return status;
}

HostStatus RecordingHost::showToast(std::string_view message) {
    return record("showToast", {text(message)});
}
HostStatus RecordingHost::sendEvent(std::string_view name, std::string_view params) {
    return record("SendEvent", {text(name), text(params)});
}
HostStatus RecordingHost::gameEvent(std::string_view name, std::string_view params) {
    return record("gameEvent", {text(name), text(params)});
}
HostStatus RecordingHost::startLevel(std::string_view level) {
    return record("StartLevel", {text(level)});
}
HostStatus RecordingHost::failLevel(std::string_view level) {
    return record("FailLevel", {text(level)});
}
HostStatus RecordingHost::finishLevel(std::string_view level) {
    return record("FinishLevel", {text(level)});
}
HostStatus RecordingHost::payEvent(float price, float coin, std::int32_t source) {
    return record("PayEvent", {number(price), number(coin), std::to_string(source)});
}
HostStatus RecordingHost::payEvent(float money, std::string_view item, std::int32_t number_, float price,
                                   std::int32_t source) {
    return record("PayEvent", {number(money), text(item), std::to_string(number_), number(price),
                               std::to_string(source)});
}
HostStatus RecordingHost::pageStart(std::string_view page) {
    return record("pageStart", {text(page)});
}
HostStatus RecordingHost::pageEnd(std::string_view page) {
    return record("pageEnd", {text(page)});
}
HostStatus RecordingHost::shakePhone(std::int64_t milliseconds, std::int32_t amplitude) {
    return record("ShakePhone", {std::to_string(milliseconds), std::to_string(amplitude)});
}
HostStatus RecordingHost::shakePhoneSequence(std::int64_t milliseconds, std::int32_t amplitude,
                                             std::int32_t repeat) {
    return record("ShakePhoneSequence",
                  {std::to_string(milliseconds), std::to_string(amplitude), std::to_string(repeat)});
}
HostStatus RecordingHost::shakeStop() {
    return record("ShakeStop", {});
}

} // namespace wm
