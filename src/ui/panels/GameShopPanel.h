#pragma once
/// GameShopPanel: the shop, opened from the HUD's shop button. Two pages switched by two tabs:
/// a paged grid of every character with its state, and a paged grid of the hats the player
/// owns. Characters cost no jewels: a locked one is unlocked by a rewarded advert, an
/// unlocked one is taken into use with a tap. The counter at the top follows the jewels.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/BasePanel.h"

#include <vector>

namespace wm {
class Button;
class RectTransform;
class Text;
} // namespace wm

namespace wendmoor {

class CharItem;
class HatUIItem;
class PageView;

class GameShopPanel : public BasePanel {
public:
    static GameShopPanel* Instance;

    wm::Ref<PageView> charItemContainer;
    wm::Ref<PageView> hatItemContainer;
    wm::Ref<wm::RectTransform> charItemContentRT;
    wm::Ref<wm::RectTransform> hatItemContentRT;
    wm::Ref<wm::Text> curJewelCountText;
    // The buttons, bound to their handlers in Init.
    wm::Ref<wm::Button> closeBtn;
    wm::Ref<wm::Button> skinBtn;
    wm::Ref<wm::Button> hatBtn;

    std::string _curCharId;
    std::vector<wm::Ref<CharItem>> _charItemsList;
    std::vector<wm::Ref<HatUIItem>> hatUIItemList;
    int curJewelNum = 0;

    void Init() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;

    /// Re-initialises every character cell.
    void RefreshPage();
    void CloseBtnOnClick();
    void SkinBtnOnClick();
    void HatBtnOnClick();

private:
    void CurJewelChange(int value);
    template <class Item> void popIn(const std::vector<wm::Ref<Item>>& items);
    void unsubscribe();

    std::vector<wm::EventToken> tokens_;
    bool subscribed_ = false;
};

} // namespace wendmoor
