/*
 * Presents one element and, at the press of its button, moves the player's progress on to the next
 * id. InitData fills in the icon and name and comes before Show, which trades the home screen's
 * advert for this panel's own and stops the banner loop until Hide. The button handler updates the
 * player data first and closes the panel last, so whatever runs on closing finds the new progress.
 */
#include "ui/panels/GameElementUnlockPanel.h"

#include "core/GameDataMgr.h"
#include "data/ElementData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "host/ADInterface.h"
#include "host/AdManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/panels/ShopCells.h"

#include <charconv>

namespace wendmoor {

GameElementUnlockPanel* GameElementUnlockPanel::Instance = nullptr;

void GameElementUnlockPanel::Init() {
    Instance = this;
    BasePanel::Init();
    // A repeated Init must not bind the button twice, or one press would advance the id by two.
    if (bound_) return;
    bound_ = true;
    if (wm::Button* b = unlockBtn.get()) b->onClick.add([this] { UnlockElementBtnOnClick(); });
}

void GameElementUnlockPanel::InitData(const std::string& unlockElementId) {
    _curUnlockElementId = unlockElementId;
    const ElementData& table = ElementData::Instance();
    if (wm::Image* icon = unlockElementIconIMG.get())
        icon->setSprite(
            ResourcesMgr::Instance().LoadSprite("UI_Elements_" + table.GetElementType(unlockElementId)));
    if (wm::Text* name = unlockElementNameTEXT.get()) name->setText(table.GetElementName(unlockElementId));
}

void GameElementUnlockPanel::Show() {
    BasePanel::Show();
    AdManager& ads = AdManager::Instance();
    ads.ShowAD(ADSpot::GameElementUnlockPanel);
    ads.CloseAD(ADType::NativeAD_S_End, ADSpot::GameHomePanel);
    ADInterface::Instance().canLoopBanner = false;
}

void GameElementUnlockPanel::Hide() {
    BasePanel::Hide();
    AdManager::Instance().CloseAD(ADType::NativeAD_M_End, ADSpot::GameElementUnlockPanel);
    ADInterface::Instance().canLoopBanner = true;
}

void GameElementUnlockPanel::UnlockElementBtnOnClick() {
    clickSound();
    PlayerData& data = PlayerData::Instance();
    // Clears the flag that the win screen raises when its reward page is shown.
    data.isShowUnlockElement(false);
    const std::string& current = data.curUnlockElementId();
    // The reference may point at the stored text, which the setter replaces, so the number is read
    // out first. With "4" stored, the id becomes "5".
    int value = 0;
    std::from_chars(current.data(), current.data() + current.size(), value);
    data.curUnlockElementId(std::to_string(value + 1));
    GameDataMgr::Instance().curLvElementID = data.curUnlockElementId();
    // The element with the new id is at list position new − 1.
    data.SetElementUnlockState(std::to_string(value));
    closeSelf(*this);
}

void GameElementUnlockPanel::onDestroy() {
    if (Instance == this) Instance = nullptr;
    BasePanel::onDestroy();
}

} // namespace wendmoor
