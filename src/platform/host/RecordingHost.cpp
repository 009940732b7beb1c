/*
 * Writes down the calls a game makes and answers them from settings made beforehand. A Host call
 * goes through record() first, which stores its name and arguments and tells whether that name is
 * set to fail; only after a success does a method go on to its output, its task, the listener or
 * the advert screen. The record lies in flat lists that refer to each other by index and offset,
 * and the readers build Call objects from them. The lock is released before a task or the advert
 * screen runs, so a task may call this host again.
 */
#include "platform/host/RecordingHost.h"

#include <algorithm>
#include <fmt/format.h>

namespace wm {
namespace {

/// Room for the calls of a long play: a level's calls fit many times over.
constexpr std::size_t kCallRoom = 4096;
// Four arguments a call and 32 bytes an argument make 16,384 ends and 524,288 bytes. These are
// only reserved, so a longer record still fits by growing.
constexpr std::size_t kArgRoom = 4 * kCallRoom;
constexpr std::size_t kTextRoom = 32 * kArgRoom;

/// A number as the record writes it, formatted in place.
class Number {
public:
    template <class T> explicit Number(T value) {
        // format_to_n reports the full length even when it had to cut the text, so the size is
        // capped next; without that the view could run past the buffer.
        size_ = static_cast<std::size_t>(fmt::format_to_n(text_, sizeof text_, "{}", value).size);
        size_ = std::min(size_, sizeof text_);
    }
    // The view points into this object. A temporary Number in a call to record() lives until that
    // call is over, and record() copies the text before then.
    operator std::string_view() const { return {text_, size_}; }

private:
    char text_[32];
    std::size_t size_ = 0;
};

} // namespace

RecordingHost::RecordingHost(AdProtocol protocol) : screen_(std::move(protocol)) {
    entries_.reserve(kCallRoom);
    argEnds_.reserve(kArgRoom);
    text_.reserve(kTextRoom);
}

// An answer set for the spot wins over the general one.
AdAnswer RecordingHost::adAnswerFor(std::string_view adSpot) const {
    const auto it = spotAnswers_.find(adSpot);
    return it == spotAnswers_.end() ? answer_ : it->second;
}

// `name` has to match what the method passes to record(), which can differ from the method's own
// name: isADEnable() is recorded as "IsADEnable". Setting a name again replaces its message, and
// an empty message still makes the call fail.
void RecordingHost::failCalls(const std::string& name, std::string message) {
    std::lock_guard lock(mutex_);
    failures_[name] = std::move(message);
}

std::shared_ptr<AdEventListener> RecordingHost::listener() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

// Takes no lock itself: the caller must hold mutex_, as calls() and callsNamed() do, and `index`
// must be below the number of entries.
RecordingHost::Call RecordingHost::callAt(std::size_t index) const {
    const Entry& e = entries_[index];
    Call call{std::string(e.name), {}};
    call.args.reserve(e.argCount);
    for (std::uint32_t i = e.firstArg; i < e.firstArg + e.argCount; ++i) {
        // Only ends are stored, so an argument begins where the one before it stopped, even if
        // that belongs to an earlier call. With ends 3, 8 and 8, argument 1 is bytes 3 to 7 and
        // argument 2 is empty.
        const std::size_t begin = i == 0 ? 0 : argEnds_[i - 1];
        call.args.emplace_back(text_, begin, argEnds_[i] - begin);
    }
    return call;
}

std::vector<RecordingHost::Call> RecordingHost::calls() const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    out.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        out.push_back(callAt(i));
    return out;
}

std::vector<RecordingHost::Call> RecordingHost::callsNamed(std::string_view name) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) out.push_back(callAt(i));
    }
    return out;
}

int RecordingHost::countOf(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }));
}

std::size_t RecordingHost::callCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void RecordingHost::clearCalls() {
    std::lock_guard lock(mutex_);
    // The three lists are cleared under one lock, since entries index into argEnds_ and its values
    // are offsets into text_; clearing just one would make the next calls read wrong text.
    entries_.clear();
    argEnds_.clear();
    text_.clear();
}

HostStatus RecordingHost::record(std::string_view name, std::initializer_list<std::string_view> args) {
    std::lock_guard lock(mutex_);
    // The entry goes in before its arguments, so the current size of argEnds_ is the index its
    // first argument will get.
    entries_.push_back(
        {name, static_cast<std::uint32_t>(argEnds_.size()), static_cast<std::uint32_t>(args.size())});
    for (std::string_view arg : args) {
        text_.append(arg);
        argEnds_.push_back(text_.size());
    }
    // Looked up after the call is stored, so a call that is set to fail shows in the record too.
    const auto failure = failures_.find(name);
    if (failure != failures_.end()) return HostStatus::failure(failure->second);
    return HostStatus::success();
}

HostStatus RecordingHost::getParams(std::string& out) {
    HostStatus status = record("getParams", {});
    // On a failure `out` keeps what the caller had in it.
    if (status.ok()) out = params_;
    return status;
}

HostStatus RecordingHost::showAd(std::string_view adType, std::string_view adSpot, std::string_view mark) {
    HostStatus status = record("showAd", {adType, adSpot, mark});
    // A call set to fail never reaches the advert screen, so it brings up no advert.
    if (status.ok()) screen_.show(adType, adSpot, adAnswerFor(adSpot), rewardFrames_);
    return status;
}

HostStatus RecordingHost::closeAd(std::string_view adType, std::string_view adSpot, std::string_view mark) {
    HostStatus status = record("closeAd", {adType, adSpot, mark});
    if (status.ok()) screen_.close(adType, adSpot);
    return status;
}

HostStatus RecordingHost::setAdInterface(std::shared_ptr<AdEventListener> listener) {
    HostStatus status = record("setAdInterface", {});
    // A failed registration leaves the earlier listener in place, both here and in the advert
    // screen.
    if (!status.ok()) return status;
    {
        // Copies the listener, which is moved on only afterwards. The inner block ends the lock
        // before the advert screen is called.
        std::lock_guard lock(mutex_);
        listener_ = listener;
    }
    screen_.setListener(std::move(listener));
    return status;
}

HostStatus RecordingHost::isADEnable(std::string_view adSpot, bool& out) {
    HostStatus status = record("IsADEnable", {adSpot});
    if (!status.ok()) return status;
    std::lock_guard lock(mutex_);
    const auto it = adEnable_.find(adSpot);
    // A spot without a setting counts as enabled. The test for the end comes first, so the
    // iterator is read only when it points at an entry.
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
    // Runs at once on the calling thread. The call itself is already recorded, so the calls the
    // task makes follow it in the record.
    if (status.ok() && task) task();
    return status;
}

HostStatus RecordingHost::showToast(std::string_view message) {
    return record("showToast", {message});
}
HostStatus RecordingHost::sendEvent(std::string_view name, std::string_view params) {
    return record("SendEvent", {name, params});
}
HostStatus RecordingHost::gameEvent(std::string_view name, std::string_view params) {
    return record("gameEvent", {name, params});
}
HostStatus RecordingHost::startLevel(std::string_view level) {
    return record("StartLevel", {level});
}
HostStatus RecordingHost::failLevel(std::string_view level) {
    return record("FailLevel", {level});
}
HostStatus RecordingHost::finishLevel(std::string_view level) {
    return record("FinishLevel", {level});
}
HostStatus RecordingHost::payEvent(float price, float coin, std::int32_t source) {
    return record("PayEvent", {Number(price), Number(coin), Number(source)});
}
HostStatus RecordingHost::payEvent(float money, std::string_view item, std::int32_t number_, float price,
                                   std::int32_t source) {
    // Both overloads share one name, so failCalls("PayEvent") hits both and callsNamed() returns
    // both; five arguments mark this one, three the other.
    return record("PayEvent", {Number(money), item, Number(number_), Number(price), Number(source)});
}
HostStatus RecordingHost::pageStart(std::string_view page) {
    return record("pageStart", {page});
}
HostStatus RecordingHost::pageEnd(std::string_view page) {
    return record("pageEnd", {page});
}
HostStatus RecordingHost::shakePhone(std::int64_t milliseconds, std::int32_t amplitude) {
    return record("ShakePhone", {Number(milliseconds), Number(amplitude)});
}
HostStatus RecordingHost::shakePhoneSequence(std::int64_t milliseconds, std::int32_t amplitude,
                                             std::int32_t repeat) {
    // The values are recorded as given, with no limits applied: 300 ms at 128, 3 times, gives the
    // texts "300", "128" and "3".
    return record("ShakePhoneSequence", {Number(milliseconds), Number(amplitude), Number(repeat)});
}
HostStatus RecordingHost::shakeStop() {
    return record("ShakeStop", {});
}

} // namespace wm
