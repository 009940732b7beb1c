#pragma once
/// GameEndingPanel: the win screen. It first hands over to the character-unlock screen when this
/// level unlocks a character, then shows the reward page: the level, the jewels earned with an
/// offer to triple them for an advert, and while elements remain locked the progress bar of the
/// next element with an offer to add 50 % for an advert. Closing pays the jewels with a shower
/// of flying jewels, then starts the next level, or first opens the element-unlock screen when
/// the bar has reached 100 %. A hand-off to a screen the game does not have is skipped.
///
/// JewelItem: one flying jewel of the payout; it scatters, then flies to the jewel counter and
/// is gone.
///
/// An advert whose answer never comes cannot leave the page without a way on: the close button
/// returns after the close delay even while an advert is due, a press on an advert button
/// while one is due asks again (the host answers only the latest request), and once the page
/// pays, a late answer changes nothing.

#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "ui/BasePanel.h"

#include <functional>
#include <optional>
#include <string>

namespace wm {
class Image;
class Slider;
class Text;
} // namespace wm

namespace wendmoor {

class GameEndingPanel : public BasePanel {
public:
    static inline GameEndingPanel* Instance = nullptr;

    wm::Ref<wm::Text> titleText;
    wm::Ref<wm::SceneObject> contentGO;
    wm::Ref<wm::SceneObject> closeBtnGO;
    wm::Ref<wm::Slider> percentSlider;
    wm::Ref<wm::Image> unlockElementIconImg;
    wm::Ref<wm::Image> unlockElementIconMaskImg;
    wm::Ref<wm::Text> percentNumText;
    wm::Ref<wm::SceneObject> unlockElementGO;
    wm::Ref<wm::SceneObject> freeUnlockAddAdBtnGO;
    wm::Ref<wm::SceneObject> rewardItemContainerGO;
    wm::Ref<wm::Text> rewardCountText;
    /// Key of the flying jewel template.
    std::string jewelItemAR = "JewelItem";
    wm::Ref<wm::SceneObject> freeMultRewardAdBtnGO;

    void Init() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;

    void FreeMultRewardAdBtnOnClick();
    void FreeUnlockAddAdBtnOnClick();
    void CloseBtnOnClick();
    void ShowCloseBtn();
    void SetUnlockProgress(float value);

    int curLvJewelCount() const { return _curLvJewelCount; }
    bool isMultReward() const { return _isMultReward; }
    bool isUnlockElement() const { return _isUnlockElement; }
    bool waitingForAdvert() const { return _isClickAd; }
    float curUnlockPercentNum() const { return _curUnlockPercentNum; }

private:
    void InitUnlockPage();
    void InitRewardPage();
    void ShowMultRewardPage();
    void SpawnJewels(int count);
    wm::Routine PayOut();
    void requestAdvert(int spot, std::function<void(GameEndingPanel&, bool)> answered);
    void slideX(const wm::Ref<wm::SceneObject>& object, float x);
    void hideCloseForAdvert();
    /// Shows the close button after the close delay; `restart` starts the delay again even when
    /// it runs already.
    void armCloseTimer(bool restart);

    std::optional<std::string> _nextUnlockShowId;
    float _curUnlockPercentNum = 0;
    float _unlockPercentNum = 0;
    std::optional<std::string> _nextUnlockElementId;
    std::string _nextUnlockElementStr;
    bool _isUnlockElement = false;
    int _curLvJewelCount = 0;
    int _oriLvJewelCount = 0;
    bool _isMultReward = false;
    bool _isClickAd = false;
    int _adRequest = 0;
    bool _closeTimerArmed = false;
};

class JewelItem : public wm::Component {
public:
    void start() override;
};

} // namespace wendmoor
