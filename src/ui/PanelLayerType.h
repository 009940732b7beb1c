#pragma once

namespace wendmoor {

/// The canvas a panel is placed under; a canvas object carries its layer's member name.
enum class PanelLayerType { None = 0, UI = 1, Dialog = 2 };

/// "None", "UI" or "Dialog"; "" for a value outside the enumeration.
const char* panelLayerTypeText(PanelLayerType type);

} // namespace wendmoor
