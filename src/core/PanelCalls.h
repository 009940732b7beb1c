#pragma once
/// PanelCalls: the screens a gameplay subsystem opens (the chest pickup opens its dialog). The
/// panel manager registers itself here while it lives, so the road reaches it without
/// including the interface.

#include "core/PanelType.h"

#include <functional>

namespace wendmoor {

class PanelCalls {
public:
    /// The live panel manager; nullptr before the main scene's first load.
    static inline PanelCalls* Instance = nullptr;

    /// Opens a panel; `HideAction` runs once when it has closed.
    virtual void ShowPanel(PanelType panelType, std::function<void()> HideAction = {}) = 0;

protected:
    ~PanelCalls() = default;
};

} // namespace wendmoor
