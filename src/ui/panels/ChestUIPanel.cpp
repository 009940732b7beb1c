/*
 * Runs the chest dialog, which pauses the stage and stops player input while it is open. Both
 * buttons close it and resume the game, but only the OK button sets GetAdditionalPower.
 */
#include "ui/panels/ChestUIPanel.h"

#include "core/GameDataMgr.h"
#include "core/StageCalls.h"
#include "host/AdManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "player/PlayerInput.h"

namespace wendmoor {
namespace {

void onTap(const wm::Ref<wm::SceneObject>& object, std::function<void()> handler) {
    wm::SceneObject* go = object.get();
    if (auto* button = go ? go->getComponent<wm::Button>() : nullptr) button->onClick.add(std::move(handler));
}

void resumeGame() {
    if (StageCalls* stage = StageCalls::Instance) stage->GameResume();
}

} // namespace

// Adds click handlers on each call, so it should run once per panel.
void ChestUIPanel::Init() {
    BasePanel::Init();
    onTap(okBtnGO, [this] { OnClickOkBtn(); });
    onTap(cancelBtnGO, [this] { OnClickCancelBtn(); });
}

void ChestUIPanel::Show() {
    BasePanel::Show();
    AdManager::Instance().ShowAD(ADSpot::OpenChest);
    if (StageCalls* stage = StageCalls::Instance) stage->GamePause();
    PlayerInput::Instance().IsStop = true;
}

// Gives back input only; resuming the stage is left to the button handlers.
void ChestUIPanel::Hide() {
    PlayerInput::Instance().IsStop = false;
    BasePanel::Hide();
}

void ChestUIPanel::OnClickOkBtn() {
    // A second tap while the dialog closes takes nothing more.
    if (isClosing || !object().activeSelf()) return;
    Hide();
    resumeGame();
    GameDataMgr::Instance().GetAdditionalPower = true;
    AdManager::Instance().CloseAD(ADType::NativeAD_M_End, ADSpot::OpenChest);
}

void ChestUIPanel::OnClickCancelBtn() {
    if (isClosing || !object().activeSelf()) return;
    Hide();
    resumeGame();
}

} // namespace wendmoor
