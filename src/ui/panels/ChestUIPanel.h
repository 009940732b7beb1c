#pragma once
/// ChestUIPanel: the dialog of a chest touched on the road. It holds the game while it asks;
/// accepting gives the hero the chest's extra attack power for the rest of the level,
/// declining gives nothing. The dialog closes itself and stays on the panel stack.

#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

namespace wendmoor {

class ChestUIPanel : public BasePanel {
public:
    /// The accept and decline buttons.
    wm::Ref<wm::SceneObject> okBtnGO;
    wm::Ref<wm::SceneObject> cancelBtnGO;

    void Init() override;
    void Show() override;
    void Hide() override;

    void OnClickOkBtn();
    void OnClickCancelBtn();
};

} // namespace wendmoor
