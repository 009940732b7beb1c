#pragma once
/// GameSettingPanel: the settings dialog with its two switches, sound and vibration. Each
/// switch writes the player's settings record at once; while the dialog is open the game
/// stands still and the touch input is ignored. Opened from the HUD and the home panel,
/// closed through the panel stack.

#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

namespace wm {
class Toggle;
}

namespace wendmoor {

class GameSettingPanel : public BasePanel {
public:
    /// The sliding knobs of the two switches.
    wm::Ref<wm::SceneObject> soundSwitchGO;
    wm::Ref<wm::SceneObject> shakeSwitchGO;
    wm::Ref<wm::Toggle> shakeToggle;
    wm::Ref<wm::Toggle> soundToggle;
    /// The close button.
    wm::Ref<wm::SceneObject> closeBtnGO;

    /// Where a knob rests when its switch is on; off is the mirror image.
    static constexpr float kKnobOnX = 51.8f;

    void Init() override;
    void Show() override;
    void Hide() override;

    void SoundOnBtnOnClick(bool isOn);
    void ShakeOnBtnOnClick(bool isOn);
    void CloseBtnOnClick();

private:
    void slideKnob(const wm::Ref<wm::SceneObject>& knob, bool isOn);
};

} // namespace wendmoor
