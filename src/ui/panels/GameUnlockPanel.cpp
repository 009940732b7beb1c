/*
 * Offers one character for a rewarded advert and unlocks it in PlayerData when the advert reports
 * a reward. InitData stores the character's id and shows its model with the close button off; Show
 * starts the delay that turns the button on. Hide cancels that delay and hides the model. The
 * stored id is read only when the advert is answered, so it must still be the offered character's
 * then.
 */
#include "ui/panels/GameUnlockPanel.h"

#include "data/PlayerData.h"
#include "host/ADInterface.h"
#include "host/AdManager.h"
#include "host/CollectInfoEvent.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "ui/panels/ShopCells.h"
#include "ui/panels/UiShowModel.h"

namespace wendmoor {

GameUnlockPanel* GameUnlockPanel::Instance = nullptr;

namespace {

// The level is read at each call, so the finish event carries the level current when the advert is
// answered.
CollectInfoEvent::Params levelParams() {
    return {"level", std::to_string(PlayerData::Instance().curGameLv())};
}

void showClose(const wm::Ref<wm::SceneObject>& close, bool on) {
    if (wm::SceneObject* o = close.get()) o->setActive(on);
}

} // namespace

void GameUnlockPanel::Init() {
    Instance = this;
    BasePanel::Init();
    // Init may run again; a second handler on either button would make one tap act twice.
    if (bound_) return;
    bound_ = true;
    if (auto* b = closeBtnGO.get() ? closeBtnGO->getComponent<wm::Button>() : nullptr)
        b->onClick.add([this] { CloseBtnOnClick(); });
    if (wm::Button* b = freeUnlockAdBtn.get()) b->onClick.add([this] { FreeUnlockAdBtnOnClick(); });
}

void GameUnlockPanel::InitData(const std::string& unlockCharId) {
    _curUnlockCharId = unlockCharId;
    if (UiShowModel* show = uiShowModel.get()) show->ShowModel(unlockCharId);
    showClose(closeBtnGO, false);
}

void GameUnlockPanel::Show() {
    BasePanel::Show();
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::ADGetShow, levelParams());
    AdManager& ads = AdManager::Instance();
    ads.ShowAD(ADSpot::GameUnlockPanel);
    ads.CloseAD(ADType::NativeAD_S_End, ADSpot::GameHomePanel);
    ADInterface::Instance().canLoopBanner = false;
    // A repeated Show drops the earlier timer, so the button waits the full 2.3 seconds again.
    cancelInvoke("ShowCloseBtn");
    invoke("ShowCloseBtn", kCloseDelay, [this] { showClose(closeBtnGO, true); });
}

void GameUnlockPanel::Hide() {
    BasePanel::Hide();
    // Otherwise a timer left running could turn the close button on after InitData has hidden it
    // for the next character.
    cancelInvoke("ShowCloseBtn");
    AdManager::Instance().CloseAD(ADType::NativeAD_M_End, ADSpot::GameUnlockPanel);
    ADInterface::Instance().canLoopBanner = false;
    if (UiShowModel* show = uiShowModel.get()) show->HideModel();
}

void GameUnlockPanel::CloseBtnOnClick() {
    clickSound();
    closeSelf(*this);
}

void GameUnlockPanel::FreeUnlockAdBtnOnClick() {
    // One request at a time: taps are ignored until the callback clears the flag, rewarded or not.
    if (_isClickAd) return;
    _isClickAd = true;
    clickSound();
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::ADGetClick, levelParams());
    // The answer can come after the panel is gone, so the callback holds a reference it can test
    // instead of a bare this.
    wm::Ref<GameUnlockPanel> self = this;
    AdManager::Instance().ShowAD(ADSpot::FreeGet, [self](bool rewarded) {
        GameUnlockPanel* panel = self.get();
        if (!panel) return;
        panel->_isClickAd = false;
        // Without a reward the panel stays open and the button works again.
        if (!rewarded) return;
        CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::ADGetFinish, levelParams());
        PlayerData::Instance().SetCharUnlockState(panel->_curUnlockCharId, true);
        closeSelf(*panel);
    });
}

void GameUnlockPanel::onDestroy() {
    // A newer panel that has already registered itself keeps its place.
    if (Instance == this) Instance = nullptr;
    BasePanel::onDestroy();
}

} // namespace wendmoor
