/*
 * Builds the shop's cells once and afterwards only refreshes, shows or animates them. Init fills
 * both pages, subscribes to the player data's events and binds the buttons; later changes of
 * character, jewels or shop state arrive through those events. The two tabs swap which page is
 * active, and that active flag is also what Show reads to choose the cells to pop in. Opening and
 * closing are shared with GameUIPanel, which starts the stage's show state and hides the home
 * buttons, while Hide and the close handler here put them back.
 */
#include "ui/panels/GameShopPanel.h"

#include "core/StageCalls.h"
#include "data/CharData.h"
#include "data/HatData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "host/CollectInfoEvent.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CountUp.h"
#include "ui/panels/CharItem.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/HatUIItem.h"
#include "ui/panels/IdlePanel.h"
#include "ui/panels/PageView.h"
#include "ui/panels/ShopCells.h"

namespace wendmoor {

GameShopPanel* GameShopPanel::Instance = nullptr;

namespace {

constexpr float kPopSeconds = 0.2f;
constexpr float kPopStagger = 0.05f;

// Reads the page's own active flag, which keeps its value while the whole panel is hidden, so Show
// finds the tab that was left open.
bool visible(const wm::Ref<PageView>& page) {
    return page.get() && page->object().activeSelf();
}

void showPage(const wm::Ref<PageView>& page, bool on) {
    if (PageView* p = page.get()) p->object().setActive(on);
}

} // namespace

void GameShopPanel::Init() {
    Instance = this;
    BasePanel::Init();
    PlayerData& data = PlayerData::Instance();

    const int chars = CharData::Instance().GetDataRow();
    if (PageView* pager = charItemContainer.get()) pager->Init(pagesFor(chars));
    for (int i = 0; i < chars; ++i) {
        wm::SceneObject* cell =
            placeCell("CharItem", charItemContentRT.get(), i, "CharItem" + std::to_string(i + 1));
        CharItem* item = cell ? cell->getComponent<CharItem>() : nullptr;
        // A cell that could not be made is skipped without shifting the rest, since id and grid
        // place come from i: if cell 2 fails, the next one is still "CharItem4" with id "4".
        if (!item) continue;
        item->Init(std::to_string(i + 1));
        _charItemsList.emplace_back(item);
    }

    const int hats = HatData::Instance().GetDataRow();
    const std::vector<std::string>& owned = data.UnlockHatIdList();
    if (PageView* pager = hatItemContainer.get()) pager->Init(pagesFor(hats));
    for (int i = 0; i < hats; ++i) {
        wm::SceneObject* cell =
            placeCell("HatUIItem", hatItemContentRT.get(), i, "HatUIItem" + std::to_string(i + 1));
        HatUIItem* item = cell ? cell->getComponent<HatUIItem>() : nullptr;
        if (!item) continue;
        // Owned hats fill the first cells and the remaining ones get the id "0". With 5 hats and 2
        // owned, cells 0 and 1 take the owned ids and cells 2 to 4 take "0".
        item->init(i < static_cast<int>(owned.size()) ? owned[i] : std::string("0"));
        hatUIItemList.emplace_back(item);
    }

    _curCharId = data.curCharId();
    if (wm::Text* label = curJewelCountText.get()) label->setText(std::to_string(data.curJewelCount()));
    if (!subscribed_) {
        subscribed_ = true;
        // The order of this list is a contract with unsubscribe, which removes tokens by index: 0
        // character, 1 jewels, 2 refresh. The handlers capture this, so they must be removed
        // before the panel is gone.
        tokens_ = {data.CurCharIdChange.add([this](const std::string& id) { _curCharId = id; }),
                   data.CurJewelChange.add([this](int value) { CurJewelChange(value); }),
                   data.ShopPageRefreshHandler.add([this] { RefreshPage(); })};
    }
    const std::pair<wm::Ref<wm::Button>*, void (GameShopPanel::*)()> buttons[] = {
        {&closeBtn, &GameShopPanel::CloseBtnOnClick},
        {&skinBtn, &GameShopPanel::SkinBtnOnClick},
        {&hatBtn, &GameShopPanel::HatBtnOnClick}};
    for (const auto& entry : buttons) {
        // A plain copy: the browser build's compiler does not capture structured bindings.
        const auto handler = entry.second;
        if (wm::Button* b = entry.first->get()) b->onClick.add([this, handler] { (this->*handler)(); });
    }
    showPage(charItemContainer, true);
    showPage(hatItemContainer, false);
}

template <class Item> void GameShopPanel::popIn(const std::vector<wm::Ref<Item>>& items) {
    wendmoor::popIn(engine().tweens(), items, kPopSeconds, kPopStagger);
}

void GameShopPanel::Show() {
    BasePanel::Show();
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::ADJewelShow,
                                       {"level", std::to_string(PlayerData::Instance().curGameLv())});
    // The cells were made at start-up: a character whose level has been reached since shows
    // locked now, not hidden.
    RefreshPage();
    if (visible(hatItemContainer))
        popIn(hatUIItemList);
    else
        popIn(_charItemsList);
}

void GameShopPanel::Hide() {
    BasePanel::Hide();
    // Ends the show state that GameUIPanel::GameShopBtnOnClick began with ShowStart. It sits in
    // Hide and not in the close handler, so it also runs when the panel is hidden by another
    // route.
    if (StageCalls* stage = StageCalls::Instance) stage->ShowEnd();
    PlayerData::Instance().SaveData();
}

void GameShopPanel::RefreshPage() {
    for (const wm::Ref<CharItem>& item : _charItemsList)
        if (CharItem* c = item.get()) c->Refresh();
}

void GameShopPanel::CloseBtnOnClick() {
    clickSound();
    // The home buttons were hidden when the HUD opened the shop; Hide does not bring them back, so
    // this handler has to.
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->ShowIdlePanelBtn();
    OnCloseClick();
}

void GameShopPanel::SkinBtnOnClick() {
    // Pressing the tab that is already open does nothing at all: no sound, no jump to the first
    // page and no second pop-in.
    if (visible(charItemContainer)) return;
    showPage(charItemContainer, true);
    showPage(hatItemContainer, false);
    if (PageView* p = charItemContainer.get()) p->pageTo(0);
    popIn(_charItemsList);
    clickSound();
}

void GameShopPanel::HatBtnOnClick() {
    if (visible(hatItemContainer)) return;
    showPage(hatItemContainer, true);
    showPage(charItemContainer, false);
    if (PageView* p = hatItemContainer.get()) p->pageTo(0);
    popIn(hatUIItemList);
    clickSound();
}

void GameShopPanel::CurJewelChange(int value) {
    countTo(*this, curJewelNum, curJewelCountText, value);
}

void GameShopPanel::unsubscribe() {
    // The flag makes a repeated call harmless and keeps the token indices from being read before
    // Init has filled the list.
    if (!subscribed_) return;
    subscribed_ = false;
    PlayerData& data = PlayerData::Instance();
    data.CurCharIdChange.remove(tokens_[0]);
    data.CurJewelChange.remove(tokens_[1]);
    data.ShopPageRefreshHandler.remove(tokens_[2]);
}

void GameShopPanel::onDestroy() {
    unsubscribe();
    // The check leaves a newer panel's registration alone if one has already taken over the static
    // pointer.
    if (Instance == this) Instance = nullptr;
    BasePanel::onDestroy();
}

} // namespace wendmoor
