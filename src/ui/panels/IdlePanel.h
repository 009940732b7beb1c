#pragma once
/// IdlePanel: the home screen before each level, inside the HUD. It shows the level, a strip
/// of markers leading to the next character unlock with that character's picture, and from
/// level 3 on the element choice: slots to fill and four element buttons, the fourth offering a
/// still-locked element for an advert. The last filled slot applies the choice to the
/// character, the road and the enemy, slides the controls away and makes the run ready. On
/// levels 1 and 2, which have no choice, the run is made ready once the level stands ready.

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

#include <functional>
#include <string>
#include <vector>

namespace wm {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace wm

namespace wendmoor {

class IdlePanel : public BasePanel {
public:
    int selectCount = 0;
    /// One element id per slot; "" for an empty slot.
    std::vector<std::string> selectElementIds;
    wm::Ref<wm::SceneObject> levelInfoGO;
    wm::Ref<wm::RectTransform> levelTipsRect;
    /// Its children are the markers, in marker order.
    wm::Ref<wm::SceneObject> levelTipsImage;
    /// [0] the current level, [1] levels passed, [2] levels ahead.
    std::vector<wm::Color> tipsImageColor;
    /// Its parent is the boss group.
    wm::Ref<wm::Image> bossImageGO;
    wm::Ref<wm::Text> levelNumText;
    wm::Ref<wm::SceneObject> bottom;
    wm::Ref<wm::SceneObject> bottomGO;
    /// Its children are the element buttons: child 0 the element image, child 1 the advert badge.
    wm::Ref<wm::SceneObject> elementBtns;
    /// Slots: child 0 the empty marker, child 1 the element image, child 2 the clear button.
    std::vector<wm::Ref<wm::SceneObject>> curSelectElements;
    wm::Ref<wm::SceneObject> leftContainer;
    wm::Ref<wm::SceneObject> clickTipsGO;
    wm::Ref<wm::Button> settingBtn;
    std::vector<int> _unlockEnemyLvList{1, 6, 11, 17, 23};
    /// The locked element paid for with an advert on this visit.
    std::string tempUnlockElement;

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;

    void ShowBtn();
    void HideBtn(std::function<void()> action = {});
    void RefreshLevelTips();
    void ClickSettingBtn();
    void SelectElement(const std::string& elementId);
    void CancleElement(int index);

    /// The element each button offers now ("" for a hidden button), in button order.
    const std::vector<std::string>& offeredElements() const { return offered_; }

private:
    void setUpSlots();
    void setUpElementButtons();
    void CompleteChoice();
    wm::Vec2 screenEdges() const;

    std::vector<std::string> offered_;
    /// Levels without a choice: the run is made ready once the level stands ready.
    bool readyPending_ = false;
};

} // namespace wendmoor
