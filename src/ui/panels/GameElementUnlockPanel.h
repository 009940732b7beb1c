#pragma once
/// GameElementUnlockPanel: shown by the win panel once an element's unlock progress is full. It
/// presents the element and unlocks it when its button is pressed.

#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

#include <string>

namespace wm {
class Button;
class Image;
class Text;
} // namespace wm

namespace wendmoor {

class GameElementUnlockPanel : public BasePanel {
public:
    static GameElementUnlockPanel* Instance;

    wm::Ref<wm::Text> unlockElementNameTEXT;
    wm::Ref<wm::Image> unlockElementIconIMG;
    wm::Ref<wm::Button> unlockBtn;
    std::string _curUnlockElementId;

    void Init() override;
    void InitData(const std::string& unlockElementId);
    void Show() override;
    void Hide() override;
    void onDestroy() override;
    void UnlockElementBtnOnClick();

private:
    bool bound_ = false;
};

} // namespace wendmoor
