#pragma once
/// Registration of the panel manager, the panel and button tweens, the screen helpers and the
/// screens for content.

namespace wm {
class ComponentRegistry;
}

namespace wendmoor {

/// "UIMgr", "UIPanelTween", "UIButtonTween", "IgnoreButtonColorTween", "FixCanvasTool",
/// "Gradient", "LoadingPanel", "GameUIPanel", "IdlePanel" and "UpgradeBtnItem" with their
/// authored fields.
void registerPanelComponents(wm::ComponentRegistry& registry);

} // namespace wendmoor
