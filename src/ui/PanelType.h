#pragma once

namespace wendmoor {

/// The screens; each member's name is also the panel's asset key.
enum class PanelType {
    LoadingPanel = 0,
    GameUIPanel = 1,
    GameEndingPanel = 2,
    GameLosePanel = 3,
    ChestUIPanel = 4,
};

const char* panelTypeText(PanelType type);

} // namespace wendmoor
