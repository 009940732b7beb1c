#pragma once
/// PanelStandIns: the choices a player makes on the screens that do not exist yet (the win
/// panel's close and the lose panel's restart), made through the same game operations those
/// screens call. This is the one place that stands in for them; it goes away when they arrive.

#include "core/PanelType.h"

#include <optional>

namespace wendmoor::sim {

class PanelStandIns {
public:
    /// A new main scene began.
    void beginAttempt();
    /// Every frame, after the frame ran.
    void afterFrame();
    /// The game asked for a panel; true when it is one of the screens stood in for here.
    bool panelShown(PanelType type);

private:
    /// The panel waiting for its button, and frames until the player presses it.
    std::optional<PanelType> pending_;
    int pressIn_ = 0;
};

} // namespace wendmoor::sim
