/*
 * Plays the host's side of adverts by raising listener events and sending the game its answer. An
 * advert put up by show ends through answer when its countdown runs out or the player closes it,
 * while close removes it silently. Callers of answer must first check that a full-screen advert is
 * up.
 */
#include "platform/host/AdScreen.h"

#include "platform/host/HostBridge.h"

#include <algorithm>

namespace wm {

std::string_view nameOf(AdAnswer answer) {
    switch (answer) {
    case AdAnswer::Reward:
        return "reward";
    case AdAnswer::Fail:
        return "fail";
    case AdAnswer::Never:
        return "never";
    case AdAnswer::Decline:
        return "decline";
    }
    return "";
}

bool parseAdAnswer(std::string_view text, AdAnswer& out) {
    // Matching goes through nameOf, so both directions share one set of names; on unknown text
    // `out` is left untouched.
    for (AdAnswer a : {AdAnswer::Reward, AdAnswer::Fail, AdAnswer::Never, AdAnswer::Decline}) {
        if (nameOf(a) == text) {
            out = a;
            return true;
        }
    }
    return false;
}

AdScreen::AdScreen(AdProtocol protocol) : protocol_(std::move(protocol)) {}

void AdScreen::show(std::string_view type, std::string_view spot, AdAnswer answer, double countdown) {
    if (answer == AdAnswer::Never) return;
    const std::string t(type), s(spot);
    // Without a lookup function the kind stays None, so the request reports a load and then a
    // failure, with no message.
    const AdLook look = protocol_.lookOf ? protocol_.lookOf(type) : AdLook{};
    if (listener_) listener_->onAdLoad(t, s);
    if (answer == AdAnswer::Fail || look.kind == AdLook::Kind::None) {
        if (listener_) listener_->onAdShowFail(t, s);
        if (look.kind == AdLook::Kind::FullScreen) {
            HostBridge::sendMessage(protocol_.answerObject, protocol_.failedMethod, "");
        }
        return;
    }
    if (listener_) listener_->onAdShow(t, s);
    Shown shown{t, s, look, countdown, countdown, true, answer == AdAnswer::Decline};
    if (look.kind == AdLook::Kind::FullScreen) {
        fullScreen_ = std::move(shown);
        return;
    }
    // A strip of the same type and spot is replaced, not stacked.
    std::erase_if(strips_, [&](const Shown& x) { return x.type == t && x.spot == s; });
    strips_.push_back(std::move(shown));
}

void AdScreen::close(std::string_view closeType, std::string_view spot) {
    const auto closes = [&](const Shown& x) {
        if (x.spot != spot) return false;
        // A type closes itself even when the protocol has no rule for it.
        return x.type == closeType || (protocol_.closes && protocol_.closes(closeType, x.type));
    };
    std::erase_if(strips_, closes);
    if (fullScreen_ && closes(*fullScreen_)) fullScreen_.reset();
}

void AdScreen::advance(double amount) {
    if (!fullScreen_ || fullScreen_->waitsForPlayer) return;
    fullScreen_->remaining = std::max(0.0, fullScreen_->remaining - amount);
    if (fullScreen_->remaining > 0) return;
    answer(true);
}

bool AdScreen::closeFullScreen() {
    if (!fullScreen_) return false;
    // A declined advert never counts down, so with a countdown above zero it answers failed
    // however long it stayed open.
    answer(fullScreen_->remaining <= 0);
    return true;
}

bool AdScreen::tap(float fx, float fy) {
    if (!fullScreen_) return false;
    if (kCloseButton.contains(fx, fy)) closeFullScreen();
    return true;
}

void AdScreen::answer(bool finished) {
    // The slot is emptied before any callback, so an advert the listener shows from one is not
    // wiped.
    const Shown ad = std::move(*fullScreen_);
    fullScreen_.reset();
    if (listener_ && finished) listener_->onUserReward(ad.type, ad.spot);
    if (listener_) listener_->onAdClose(ad.type, ad.spot);
    HostBridge::sendMessage(protocol_.answerObject,
                            finished ? protocol_.finishedMethod : protocol_.failedMethod, "");
}

} // namespace wm
