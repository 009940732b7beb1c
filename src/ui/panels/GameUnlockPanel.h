#pragma once
/// GameUnlockPanel: shown by the win panel when the level just won unlocks a character. The
/// character turns as a 3D model (drag to turn it); a rewarded advert takes it, or the player
/// closes the panel once its close button appears and unlocks it later in the shop.

#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

#include <string>

namespace wm {
class Button;
class SceneObject;
} // namespace wm

namespace wendmoor {

class UiShowModel;

class GameUnlockPanel : public BasePanel {
public:
    static GameUnlockPanel* Instance;
    /// Seconds before the close button appears.
    static constexpr float kCloseDelay = 2.3f;

    wm::Ref<UiShowModel> uiShowModel;
    wm::Ref<wm::SceneObject> closeBtnGO;
    wm::Ref<wm::Button> freeUnlockAdBtn;
    std::string _curUnlockCharId;

    void Init() override;
    void InitData(const std::string& unlockCharId) override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;
    void CloseBtnOnClick();
    void FreeUnlockAdBtnOnClick();

    /// Its advert request has not been answered yet.
    bool waitingForAdvert() const { return _isClickAd; }

private:
    bool _isClickAd = false;
    bool bound_ = false;
};

} // namespace wendmoor
