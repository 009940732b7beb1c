/*
 * Builds a paged grid from the rows of the element table and keeps it in step with the player's
 * progress. Init creates the cells and subscribes to the refresh event, so a later change reaches
 * them through RefreshPage; Show refreshes them again before animating them in. The static
 * Instance and the subscription last until onDestroy.
 */
#include "ui/panels/GameElementPanel.h"

#include "audio/AudioMgr.h"
#include "data/ElementData.h"
#include "data/PlayerData.h"
#include "host/CollectInfoEvent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/panels/ElementItem.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/PageView.h"
#include "ui/panels/ShopCells.h"

namespace wendmoor {

GameElementPanel* GameElementPanel::Instance = nullptr;

namespace {
constexpr float kPopSeconds = 0.15f;
constexpr float kPopStagger = 0.04f;
} // namespace

void GameElementPanel::Init() {
    Instance = this;
    BasePanel::Init();
    const int count = ElementData::Instance().GetDataRow();
    if (PageView* pager = elementPageView.get()) pager->Init(pagesFor(count));
    for (int i = 0; i < count; ++i) {
        // Ids count from 1 while cell positions count from 0, so the cell at position 0 gets id
        // "1".
        wm::SceneObject* cell =
            placeCell("ElementItem", elementItemContentRT.get(), i, "ElementItem" + std::to_string(i + 1));
        ElementItem* item = cell ? cell->getComponent<ElementItem>() : nullptr;
        if (!item) continue;
        item->Init(std::to_string(i + 1));
        _elementItemsList.emplace_back(item);
    }
    // The handlers are added once even if Init runs again; a second subscription would overwrite
    // the token and leave the first impossible to remove.
    if (!subscribed_) {
        subscribed_ = true;
        refreshToken_ = PlayerData::Instance().ElementPageRefreshHandler.add([this] { RefreshPage(); });
        if (wm::Button* b = closeBtn.get()) b->onClick.add([this] { CloseBtnOnClick(); });
    }
}

void GameElementPanel::Show() {
    BasePanel::Show();
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::ADJewelShow,
                                       {"level", std::to_string(PlayerData::Instance().curGameLv())});
    RefreshPage();
    popIn(engine().tweens(), _elementItemsList, kPopSeconds, kPopStagger);
}

void GameElementPanel::Hide() {
    BasePanel::Hide();
}

void GameElementPanel::RefreshPage() {
    for (const wm::Ref<ElementItem>& item : _elementItemsList)
        if (ElementItem* e = item.get()) e->Refresh();
}

void GameElementPanel::CloseBtnOnClick() {
    clickSound();
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->ShowIdlePanelBtn();
    OnCloseClick();
}

void GameElementPanel::onDestroy() {
    // The handler captures this panel, so it must be removed before the panel is gone, or the next
    // refresh event would call into a destroyed object.
    if (subscribed_) {
        subscribed_ = false;
        PlayerData::Instance().ElementPageRefreshHandler.remove(refreshToken_);
    }
    if (Instance == this) Instance = nullptr;
    BasePanel::onDestroy();
}

} // namespace wendmoor
