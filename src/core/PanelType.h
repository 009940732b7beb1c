#pragma once

#include <string_view>

namespace wendmoor {

/// The screens; each member's name is also the panel's asset key.
enum class PanelType {
    LoadingPanel = 0, ///< the loading screen; not a managed panel
    GameUIPanel = 1,
    GameEndingPanel = 2,
    GameLosePanel = 3,
    GameShopPanel = 4,
    GameElementPanel = 5,
    GameSettingPanel = 6,
    GameUnlockPanel = 7,
    GameElementUnlockPanel = 8,
    ChestUIPanel = 9,
    None = 10, ///< no panel; a panel's type until the manager loads it
};

/// The member's name ("GameShopPanel"); "" for a value outside the enumeration.
const char* panelTypeText(PanelType type);

} // namespace wendmoor
