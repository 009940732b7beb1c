#pragma once
/// UpgradeBtnItem: the damage or health upgrade button of the HUD. It shows the current value,
/// the gain per upgrade and the jewel price, and sells the upgrade for jewels or, when the
/// player cannot pay, for an advert.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/panels/UpgradeBtnType.h"

namespace wm {
class Button;
class Text;
} // namespace wm

namespace wendmoor {

class UpgradeBtnItem : public wm::Component {
public:
    wm::Ref<wm::Text> currAttributeValueText;
    /// The value the text's count-up is at.
    int currAttributeValue = 0;
    wm::Ref<wm::Text> increaseValueText;
    /// The pay-with-jewels and the pay-with-advert buttons (both call OnButtonClick).
    wm::Ref<wm::SceneObject> upgradeBtnGO;
    wm::Ref<wm::SceneObject> adBtnGO;
    wm::Ref<wm::Text> upgradeCostText;
    UpgradeBtnType upgradeBtnType = UpgradeBtnType::None;
    int grade = 0;
    int cost = 0;

    void awake() override;
    void UpdateBtn();
    void OnButtonClick();

    /// An advert asked for by this button has not answered yet.
    bool waitingForAdvert() const { return _isClickAd; }

private:
    void Upgrade();

    bool _isClickAd = false;
    bool bound_ = false;
};

} // namespace wendmoor
