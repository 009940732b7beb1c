#pragma once
/// AdProtocol: what a simulated host must know of the game's adverts to play its part — how
/// each kind is presented, which close code removes which kind, and where the answer to a
/// full-screen advert goes. The game supplies it; the platform knows no advert names.

#include <functional>
#include <string>
#include <string_view>

namespace wm {

/// How a host presents one kind of advert.
struct AdLook {
    enum class Kind {
        /// Over the whole game, with a countdown and a close button; answered when it ends.
        FullScreen,
        /// A strip along the bottom of the screen that stays until it is closed.
        Strip,
        /// A code that only ever travels in close requests (or a kind the host cannot show).
        None,
    };
    Kind kind = Kind::None;
    /// Height of a strip as a fraction of the screen's height.
    float stripHeight = 0;
    /// Whether watching it to its end earns the player something (the rest are paid by the
    /// advertiser alone and only interrupt).
    bool rewards = false;
};

struct AdProtocol {
    std::function<AdLook(std::string_view adType)> lookOf;
    /// Whether closeAd(closeType, spot) removes an advert of `shownType` at that spot.
    std::function<bool(std::string_view closeType, std::string_view shownType)> closes;
    /// The scene object told how a full-screen advert ended, and its two methods.
    std::string answerObject;
    std::string finishedMethod;
    std::string failedMethod;
};

/// How a simulated host answers an advert request.
enum class AdAnswer {
    /// Shown, then it runs to its end: rewarded and closed, answered finished.
    Reward,
    /// It fails to show: answered failed at once.
    Fail,
    /// Recorded and nothing else: no event, no answer.
    Never,
    /// Shown, and the player closes it before its end: answered failed.
    Decline,
};

/// "reward", "fail", "never", "decline".
std::string_view nameOf(AdAnswer answer);
bool parseAdAnswer(std::string_view text, AdAnswer& out);

} // namespace wm
