/*
 * Runs one upgrade button, from showing its price to granting the level. UpdateBtn reads the
 * player's data, stores the cost and shows either the jewel button or the advert button.
 * OnButtonClick then follows whichever is showing, and both ways of paying end in Upgrade, which
 * raises the level and asks the HUD to refresh. UpdateBtn must run before the first click, because
 * the click relies on the stored cost.
 */
#include "ui/panels/UpgradeBtnItem.h"

#include "audio/AudioMgr.h"
#include "data/PlayerData.h"
#include "host/AdManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "track/StartPlatform.h"
#include "ui/CountUp.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/HomeRules.h"

namespace wendmoor {
namespace {
// Log texts for a button left at None: the first says the button has no type set, the second that
// its UpgradeBtnType was not specified.
constexpr const char* kNoTypeUpdate = "按钮没有设置类型";
constexpr const char* kNoTypeClick = "升级按钮 UpgradeBtnType 没有指定类型";
} // namespace

void UpgradeBtnItem::awake() {
    // A second awake must not add the click handler again, or one click would buy twice.
    if (bound_) return;
    bound_ = true;
    for (wm::SceneObject* go : {upgradeBtnGO.get(), adBtnGO.get()}) {
        if (auto* button = go ? go->getComponent<wm::Button>() : nullptr)
            button->onClick.add([this] { OnButtonClick(); });
    }
}

void UpgradeBtnItem::UpdateBtn() {
    PlayerData& data = PlayerData::Instance();
    int value = 0;
    switch (upgradeBtnType) {
    case UpgradeBtnType::Hp:
        grade = data.hpSkillLv();
        value = data.PlayerMaxHp();
        // The gain is fixed text, not derived from the player's data, so it has to be kept in step
        // with what a level really adds.
        if (wm::Text* t = increaseValueText.get()) t->setText("15");
        break;
    case UpgradeBtnType::Damage:
        grade = data.damageSkillLv();
        value = data.PlayerAttackNum();
        if (wm::Text* t = increaseValueText.get()) t->setText("1");
        break;
    case UpgradeBtnType::None:
        wm::log::error("{}", kNoTypeUpdate);
        break;
    }
    if (upgradeBtnType != UpgradeBtnType::None)
        countTo(*this, currAttributeValue, currAttributeValueText, value);
    // Kept in a member so that a click charges the price the player was shown.
    cost = home_rules::upgradeCost(grade);
    if (wm::Text* t = upgradeCostText.get()) t->setText("×" + std::to_string(cost));
    const bool byAdvert = home_rules::upgradeByAdvert(data.curJewelCount(), cost);
    if (wm::SceneObject* go = upgradeBtnGO.get()) go->setActive(!byAdvert);
    if (wm::SceneObject* go = adBtnGO.get()) go->setActive(byAdvert);
}

void UpgradeBtnItem::OnButtonClick() {
    wm::SceneObject* advert = adBtnGO.get();
    if (advert && advert->activeSelf()) {
        // One advert request at a time: further clicks are dropped until the callback clears the
        // flag.
        if (_isClickAd) return;
        _isClickAd = true;
        ADSpot spot = ADSpot::FreeHpSkillUpgrade;
        if (upgradeBtnType == UpgradeBtnType::Damage) spot = ADSpot::FreeDamageSkillUpgrade;
        if (upgradeBtnType == UpgradeBtnType::None) {
            wm::log::error("{}", kNoTypeClick);
            _isClickAd = false;
        } else {
            // The answer may arrive after the button is gone, so the callback holds a Ref and
            // checks it rather than capturing this.
            wm::Ref<UpgradeBtnItem> self = this;
            AdManager::Instance().ShowAD(spot, [self](bool rewarded) {
                UpgradeBtnItem* item = self.get();
                if (!item) return;
                // Cleared before looking at the result, so an advert that earned no reward can be
                // tried again.
                item->_isClickAd = false;
                if (rewarded) item->Upgrade();
            });
        }
    } else {
        PlayerData& data = PlayerData::Instance();
        // Checked again because the balance may have changed since UpdateBtn chose this button.
        if (data.curJewelCount() >= cost) {
            data.curJewelCount(data.curJewelCount() - cost);
            Upgrade();
        }
    }
    AudioMgr::Instance().PlaySound(SoundName::Upgrade);
}

// Takes no payment itself; callers have already deducted the jewels or received the advert's
// reward.
void UpgradeBtnItem::Upgrade() {
    PlayerData& data = PlayerData::Instance();
    switch (upgradeBtnType) {
    case UpgradeBtnType::Hp:
        data.hpSkillLv(data.hpSkillLv() + 1);
        StartPlatform::Instance().PlayUpHeadlthPart();
        break;
    case UpgradeBtnType::Damage:
        data.damageSkillLv(data.damageSkillLv() + 1);
        StartPlatform::Instance().PlayUpDamagePart();
        break;
    case UpgradeBtnType::None:
        wm::log::error("{}", kNoTypeClick);
        return;
    }
    // Refreshing goes through the enclosing GameUIPanel; without one, the displayed value and cost
    // stay as they are until UpdateBtn is called.
    if (GameUIPanel* hud = object().getComponentInParent<GameUIPanel>()) hud->UpdateUpgradeBtn();
}

} // namespace wendmoor
