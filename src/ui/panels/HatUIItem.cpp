/*
 * Keeps one hat cell of the shop in step with the player's data. init gives the cell its hat,
 * draws it and subscribes once to the change of selection. A tap only tells PlayerData; the marker
 * moves when the selection event comes back, so each subscribed cell turns its own marker on or
 * off by comparing ids.
 */
#include "ui/panels/HatUIItem.h"

#include "data/HatData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/panels/ShopCells.h"

namespace wendmoor {

void HatUIItem::awake() {
    if (bound_) return;
    bound_ = true;
    if (auto* button = object().getComponent<wm::Button>()) button->onClick.add([this] { ClickHatUIItem(); });
}

void HatUIItem::init(const std::string& hatId) {
    id = hatId;
    PlayerData& data = PlayerData::Instance();
    if (wm::SceneObject* holder = hatGO.get()) {
        // A hat not owned hides the whole holder, so its sprite is not loaded at all.
        const bool owned = data.UnlockHatIdListContains(id);
        if (owned && holder->transform().childCount() > 0) {
            wm::SceneObject& picture = holder->transform().child(0)->object();
            if (auto* image = picture.getComponent<wm::Image>())
                image->setSprite(
                    ResourcesMgr::Instance().LoadHatSprite(HatData::Instance().GetSpriteName(id)));
        }
        holder->setActive(owned);
    }
    // The event reports later changes only, so the present choice has to be read here.
    if (wm::SceneObject* tips = tipsImageGO.get()) tips->setActive(data.HatId() == id);
    // init may be called again with another hat: the handler compares with id when the event
    // arrives, so one subscription serves them all.
    if (!subscribed_) {
        subscribed_ = true;
        token_ = data.SelectHatIdChange.add([this](const std::string& v) { SelectHatIdChange(v); });
    }
}

void HatUIItem::ClickHatUIItem() {
    PlayerData::Instance().SelectHat(id);
    clickSound();
}

void HatUIItem::SelectHatIdChange(const std::string& hatId) {
    if (wm::SceneObject* tips = tipsImageGO.get()) tips->setActive(hatId == id);
}

void HatUIItem::onDestroy() {
    // The handler captures this, so it must be removed before the cell goes; a cell never given a
    // hat has no token to remove.
    if (!subscribed_) return;
    subscribed_ = false;
    PlayerData::Instance().SelectHatIdChange.remove(token_);
}

} // namespace wendmoor
