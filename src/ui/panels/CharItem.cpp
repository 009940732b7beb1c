/*
 * Shows one shop character in the state the player data gives it and turns taps into a change of
 * character or an advert request. Init() derives the state, sets the overlays and subscribes to
 * the player data's two change events. A tap on an unlocked cell only writes the player data; the
 * overlays follow through those events, so the cell losing the character updates as well. A
 * rewarded advert ends in a fresh Init().
 */
#include "ui/panels/CharItem.h"

#include "data/CharData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "host/AdManager.h"
#include "host/CollectInfoEvent.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/panels/GameShopPanel.h"
#include "ui/panels/ShopCells.h"

#include <charconv>

namespace wendmoor {
namespace {

constexpr float kIconScale = 1.1f;

void show(const wm::Ref<wm::SceneObject>& object, bool on) {
    if (wm::SceneObject* o = object.get()) o->setActive(on);
}

// Text that does not start with a number, or is empty or out of range, gives 0; "12a" gives 12.
int toInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

CollectInfoEvent::Params levelParams() {
    return {"level", std::to_string(PlayerData::Instance().curGameLv())};
}

} // namespace

void CharItem::awake() {
    // A second run would add a second click handler, and each tap would then act twice.
    if (bound_) return;
    bound_ = true;
    if (auto* button = object().getComponent<wm::Button>())
        button->onClick.add([this] { CharItemBtnOnClick(); });
}

// May be called repeatedly, also with charId itself as the argument, as Refresh() does. The level
// outranks the saved unlock state: with unlock level 5, a player at level 4 sees Hide, and from
// level 5 on the saved state decides between UnLock and Lock.
void CharItem::Init(const std::string& id) {
    charId = id;
    PlayerData& data = PlayerData::Instance();
    const int unlockLv = toInt(CharData::Instance().GetUnlockLv(id));
    if (data.curGameLv() < unlockLv)
        charState = CharState::Hide;
    else
        charState = data.GetCharUnlockState(id) ? CharState::UnLock : CharState::Lock;

    if (wm::Image* icon = charIconImg.get()) {
        icon->setSprite(ResourcesMgr::Instance().LoadSprite(CharData::Instance().GetSpriteName(id)));
        icon->transform().setLocalScale({kIconScale, kIconScale, kIconScale});
    }
    const bool inUse = data.curCharId() == id;
    show(selectedContainerGO, charState == CharState::UnLock && inUse);
    show(unlockContainerGO, charState == CharState::UnLock && !inUse);
    show(lockContainerGO, charState == CharState::Lock);
    show(hideContainerGO, charState == CharState::Hide);
    if (charState == CharState::Lock) _isClickAd = false;

    // Subscribing again would overwrite the tokens, and the earlier handlers, which capture this
    // cell, could no longer be removed.
    if (!subscribed_) {
        subscribed_ = true;
        curToken_ = data.CurCharIdChange.add([this](const std::string& v) { CurCharIdChange(v); });
        selectToken_ = data.SelectCharIdChange.add([this](const std::string& v) { SelectCharIdChange(v); });
    }
}

void CharItem::SelectCharIdChange(const std::string& id) {
    show(selectedContainerGO, id == charId);
}

// When the character in use changes from A to B, cell A swaps its selected overlay for the
// unlocked one and cell B does the reverse.
void CharItem::CurCharIdChange(const std::string& id) {
    show(selectedContainerGO, id == charId);
    show(unlockContainerGO, charState == CharState::UnLock && id != charId);
}

void CharItem::CharItemBtnOnClick() {
    clickSound();
    PlayerData& data = PlayerData::Instance();
    switch (charState) {
    case CharState::UnLock:
        if (data.selectCharId() == charId) return;
        data.selectCharId(charId);
        data.curCharId(charId);
        return;
    case CharState::Lock: {
        if (_isClickAd) return;
        // Set before the request, so that an answer arriving during ShowAD() clears it last and
        // the cell does not stay blocked.
        _isClickAd = true;
        CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::ADUnlockClick, levelParams());
        // The cell may be destroyed before the advert is answered, so the callback holds a Ref and
        // checks it.
        wm::Ref<CharItem> self = this;
        AdManager::Instance().ShowAD(ADSpot::FreeUnlock, [self](bool rewarded) {
            CharItem* item = self.get();
            if (!item) return;
            item->_isClickAd = false;
            if (!rewarded) return;
            PlayerData::Instance().SetCharUnlockState(item->charId, false);
            if (GameShopPanel* shop = GameShopPanel::Instance) shop->RefreshPage();
            CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::ADUnlockFinish, levelParams());
            item->Init(item->charId);
        });
        return;
    }
    case CharState::Hide:
        return;
    }
}

// The handlers capture this cell, so they must be gone before it is. A cell that was never
// initialised has no tokens to remove.
void CharItem::unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    PlayerData& data = PlayerData::Instance();
    data.CurCharIdChange.remove(curToken_);
    data.SelectCharIdChange.remove(selectToken_);
}

void CharItem::onDestroy() {
    unsubscribe();
}

} // namespace wendmoor
