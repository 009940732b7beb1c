#pragma once
/// PanelStandIns: the choices a player makes on the screens that do not exist yet (the home
/// panel's element picks from level 3 on, the win panel's close, the lose panel's restart),
/// made through the same game operations those screens call. This is the one place that
/// stands in for them; it goes away when the panels arrive.

#include "platform/random/Random.h"
#include "ui/PanelType.h"

#include <optional>

namespace wendmoor::sim {

class PanelStandIns {
public:
    explicit PanelStandIns(wm::Random random) : random_(random) {}

    /// A new main scene began.
    void beginAttempt();
    /// Every frame, after the frame ran.
    void afterFrame();
    /// The game asked for a panel.
    void panelShown(PanelType type);

    bool picksMade() const { return picksMade_; }

private:
    /// The home panel: fill the slots with offered elements, then what completing them does.
    void pickElements();

    wm::Random random_;
    int framesInAttempt_ = 0;
    bool picksMade_ = false;
    /// Frames until GameReady (the home panel's buttons slide away first).
    int readyIn_ = -1;
    /// The panel waiting for its button, and frames until the player presses it.
    std::optional<PanelType> pending_;
    int pressIn_ = 0;
};

} // namespace wendmoor::sim
