/*
 * Keeps the two switches, the stored settings and the sliding knobs in step while the game is held
 * still. Init ties the toggles and the close button to their handlers; Show then pushes the stored
 * values into the toggles, so a knob is moved by the same handler whether the player or the record
 * changed the switch. Show pauses the stage and sets the input's IsStop flag, and Hide undoes
 * both, so a Show needs its Hide before play can go on.
 */
#include "ui/panels/GameSettingPanel.h"

#include "audio/AudioMgr.h"
#include "core/StageCalls.h"
#include "data/PlayerData.h"
#include "data/PlayerSettingData.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerInput.h"

namespace wendmoor {
namespace {

constexpr float kKnobSeconds = 0.2f;

void clickSound() {
    AudioMgr::Instance().PlaySound(SoundName::ButtonClick);
}

} // namespace

// The handlers are added without a check for earlier ones, so a second call would make one press
// run its handler twice.
void GameSettingPanel::Init() {
    BasePanel::Init();
    if (wm::Toggle* toggle = shakeToggle.get())
        toggle->onValueChanged.add([this](bool on) { ShakeOnBtnOnClick(on); });
    if (wm::Toggle* toggle = soundToggle.get())
        toggle->onValueChanged.add([this](bool on) { SoundOnBtnOnClick(on); });
    if (wm::SceneObject* close = closeBtnGO.get()) {
        if (auto* button = close->getComponent<wm::Button>())
            button->onClick.add([this] { CloseBtnOnClick(); });
    }
}

void GameSettingPanel::Show() {
    BasePanel::Show();
    // A toggle that changes here runs its handler (click and knob included); one that already
    // shows the stored state does nothing.
    const PlayerSettingData& settings = PlayerSettingData::Instance();
    if (wm::Toggle* toggle = shakeToggle.get()) toggle->setIsOn(settings.ShakeState());
    if (wm::Toggle* toggle = soundToggle.get()) toggle->setIsOn(settings.SoundState());
    if (StageCalls* stage = StageCalls::Instance) stage->GamePause();
    PlayerInput::Instance().IsStop = true;
}

void GameSettingPanel::Hide() {
    BasePanel::Hide();
    if (StageCalls* stage = StageCalls::Instance) stage->GameResume();
    PlayerData::Instance().SaveData();
    PlayerInput::Instance().IsStop = false;
}

void GameSettingPanel::SoundOnBtnOnClick(bool isOn) {
    clickSound();
    PlayerSettingData::Instance().SoundState(isOn);
    slideKnob(soundSwitchGO, isOn);
}

void GameSettingPanel::ShakeOnBtnOnClick(bool isOn) {
    clickSound();
    PlayerSettingData::Instance().ShakeState(isOn);
    slideKnob(shakeSwitchGO, isOn);
}

void GameSettingPanel::CloseBtnOnClick() {
    clickSound();
    OnCloseClick();
}

void GameSettingPanel::slideKnob(const wm::Ref<wm::SceneObject>& knob, bool isOn) {
    // Off is the negated rest position: the knob slides between 51.8 and -51.8 in local x, 103.6
    // units in 0.2 seconds.
    if (wm::SceneObject* go = knob.get())
        engine().tweens().localMoveX(go->transform(), isOn ? kKnobOnX : -kKnobOnX, kKnobSeconds);
}

} // namespace wendmoor
