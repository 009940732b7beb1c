#pragma once
/// AdScreen: the adverts a simulated host has on screen, and the events it sends about them.
/// At most one full-screen advert (a newer one replaces it without an answer) and any number
/// of strips. Every event goes to the listener the game registered (already queued for the
/// main thread) and the answer to a full-screen advert goes as a message through HostBridge.
/// Used on the main thread only.

#include "platform/host/AdEventListener.h"
#include "platform/host/AdProtocol.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class AdScreen {
public:
    struct Shown {
        std::string type, spot;
        AdLook look;
        /// What is left of the countdown, in the owner's unit (frames or seconds).
        double remaining = 0;
        double countdown = 0;
        /// The player may close it before its end (it is then answered failed).
        bool closable = true;
        /// Left open for the player to close; it does not end by itself.
        bool waitsForPlayer = false;
    };

    /// A rectangle in fractions of the screen, origin at the bottom left.
    struct Rect {
        float x, y, width, height;
        bool contains(float fx, float fy) const {
            return fx >= x && fx <= x + width && fy >= y && fy <= y + height;
        }
    };
    /// Where a full-screen advert's close button sits (the top right corner).
    static constexpr Rect kCloseButton{0.80f, 0.88f, 0.16f, 0.08f};

    explicit AdScreen(AdProtocol protocol);

    void setListener(std::shared_ptr<AdEventListener> listener) { listener_ = std::move(listener); }
    const AdProtocol& protocol() const { return protocol_; }

    /// Puts an advert up as `answer` says; `countdown` is how long a full-screen one runs.
    void show(std::string_view type, std::string_view spot, AdAnswer answer, double countdown);
    /// Removes what `closeType` closes at `spot` (a full-screen advert so removed is not answered).
    void close(std::string_view closeType, std::string_view spot);
    /// Counts the full-screen advert down by `amount`; at zero it is rewarded, closed and
    /// answered finished.
    void advance(double amount);
    /// The player's close button: a full-screen advert closed before its end answers failed.
    /// False when none is up.
    bool closeFullScreen();
    /// A touch on the screen at (fx, fy) in fractions: true when an advert took it (a
    /// full-screen advert takes every touch; its close button closes it).
    bool tap(float fx, float fy);

    const std::optional<Shown>& fullScreen() const { return fullScreen_; }
    const std::vector<Shown>& strips() const { return strips_; }

private:
    void answer(bool finished);

    AdProtocol protocol_;
    std::shared_ptr<AdEventListener> listener_;
    std::optional<Shown> fullScreen_;
    std::vector<Shown> strips_;
};

} // namespace wm
