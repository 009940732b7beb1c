/*
 * Drives the in-game HUD from two sides: events of the run and player data move the bars and
 * numbers, while direct calls mark the stages of a level. RefreshPanelState resets the widgets and
 * picks the home or the upgrade screen, GameStart brings in the run's level bar, BeginFight swaps
 * it for the health bars, and GameLose or EnemyDead clears them. The button handlers open other
 * panels and set the stage, input and home buttons to match. Widget references may be unset, so
 * they are checked before use and a missing one simply shows nothing.
 */
#include "ui/panels/GameUIPanel.h"

#include "audio/AudioMgr.h"
#include "camera/CameraMgr.h"
#include "core/GameDataMgr.h"
#include "core/StageCalls.h"
#include "data/BuildSetting.h"
#include "data/ElementData.h"
#include "data/GameConfigData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "host/AdManager.h"
#include "host/PlatformSetting.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/JoyMove.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerInput.h"
#include "track/StartPlatform.h"
#include "ui/CountUp.h"
#include "ui/UIMgr.h"
#include "ui/panels/HomeRules.h"
#include "ui/panels/IdlePanel.h"
#include "ui/panels/UpgradeBtnItem.h"

#include <fmt/format.h>

namespace wendmoor {

GameUIPanel* GameUIPanel::Instance = nullptr;

namespace {

constexpr float kDamageStartY = -490;
constexpr float kDamageEndY = -352;
// Distance from the centre line: the player's damage number rises at -384 and the enemy's at +384.
constexpr float kDamageX = 384;
constexpr float kDamageSeconds = 0.4f;
constexpr float kTipStartY = 643;
constexpr float kTipEndY = 760;
constexpr float kBroadcastStartY = -111;

void setText(const wm::Ref<wm::Text>& label, const std::string& text) {
    if (wm::Text* l = label.get()) l->setText(text);
}

void setActive(const wm::Ref<wm::SceneObject>& object, bool active) {
    if (wm::SceneObject* o = object.get()) o->setActive(active);
}

void setSlider(const wm::Ref<wm::Slider>& slider, float value) {
    if (wm::Slider* s = slider.get()) s->setValue(value);
}

void clickSound() {
    AudioMgr::Instance().PlaySound(SoundName::ButtonClick);
}

} // namespace

// The banner has no reference of its own; it is taken to be the parent object of the level label.
// The result is null when the label is unset or has no parent, and callers must check for that.
wm::SceneObject* GameUIPanel::levelBanner() const {
    wm::Text* label = gameLvText.get();
    wm::Transform* parent = label ? label->transform().parent() : nullptr;
    return parent ? &parent->object() : nullptr;
}

void GameUIPanel::Init() {
    Instance = this;
    subscribe();
    ADInterface::Instance().canLoopBanner = true; // the small-native loop runs from now on
    bindButtons();
    // Comes after subscribing, so the starting values are written once the events are already
    // connected; false marks this as a first entry and not a restart.
    RefreshPanelState(false);
}

void GameUIPanel::subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    GameDataMgr& run = GameDataMgr::Instance();
    // unsubscribe removes these tokens by index, so an event added, dropped or moved here needs
    // the same change there.
    runTokens_ = {
        run.playerLvChangeHandler.add([this](int v) { PlayerLvChange(v); }),
        run.playerHpChangeHandler.add([this](int cur, int max) { PlayerHpChange(cur, max); }),
        run.enemyHpChangeHandler.add([this](int cur, int max) { EnemyHpChange(cur, max); }),
        run.curPlayerAttackNumChangeHandler.add([this](int v) { CurPlayerAttackNumChange(v); }),
        run.curLvPlayerAttackCountChangeHandler.add([this](int v) { CurLvPlayerAttackCountChange(v); }),
    };
    jewelToken_ = PlayerData::Instance().CurJewelChange.add([this](int total) { CurJewelChange(total); });
}

void GameUIPanel::unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameDataMgr& run = GameDataMgr::Instance();
    run.playerLvChangeHandler.remove(runTokens_[0]);
    run.playerHpChangeHandler.remove(runTokens_[1]);
    run.enemyHpChangeHandler.remove(runTokens_[2]);
    run.curPlayerAttackNumChangeHandler.remove(runTokens_[3]);
    run.curLvPlayerAttackCountChangeHandler.remove(runTokens_[4]);
    PlayerData::Instance().CurJewelChange.remove(jewelToken_);
}

void GameUIPanel::bindButtons() {
    const std::pair<const wm::Ref<wm::Button>*, void (GameUIPanel::*)()> bindings[] = {
        {&settingBtn, &GameUIPanel::GameSettingBtnOnClick}, {&shopBtn, &GameUIPanel::GameShopBtnOnClick},
        {&elementBtn, &GameUIPanel::GameElementBtnOnClick}, {&moreGameBtn, &GameUIPanel::MoreGameBtnOnClick},
        {&continueBtn, &GameUIPanel::ContinueBtnOnLCick},
    };
    for (const auto& [button, handler] : bindings) {
        // The init-capture copies the pointer into an ordinary variable, because C++17 does not
        // allow a structured binding to be captured by its bare name.
        if (wm::Button* b = button->get()) b->onClick.add([this, handler = handler] { (this->*handler)(); });
    }
}

void GameUIPanel::onDestroy() {
    unsubscribe();
    if (Instance == this) Instance = nullptr;
    BasePanel::onDestroy();
}

void GameUIPanel::Show() {
    BasePanel::Show();
    setActive(moreGameBtnGO, BuildSetting::Instance().showMoreGame);
}

// Puts the HUD back to its state before a run, undoing what a finished level left behind: the
// banner hidden by EnemyDead, the start hint shrunk to 0 by GameStart and any duel widgets still
// on. Bars are set to full directly, without going through the health handlers, so no damage
// number appears.
void GameUIPanel::RefreshPanelState(bool isRestart) {
    PlayerData& data = PlayerData::Instance();
    if (wm::SceneObject* banner = levelBanner()) banner->setActive(true);
    setText(gameLvText, fmt::format("第 {} 关", data.curGameLv()));
    setText(curJewelCountText, std::to_string(data.curJewelCount()));
    setSlider(playerHpSlider, 1);
    setSlider(enemyHpSlider, 1);
    const GameConfigData& config = GameConfigData::Instance();
    setText(playerHpText, std::to_string(config.playerOriMaxHp));
    setText(enemyHpText, std::to_string(config.enemyOriMaxHp));
    setActive(playerLvGO, false);
    setActive(fightHpGO, false);
    setActive(fightClickTipGO, false);
    if (wm::SceneObject* hint = gameStartTipGO.get()) {
        wm::TweenService& tweens = engine().tweens();
        // The pulse below loops without end, so an earlier one has to be killed before a new one
        // starts, and the scale set back to 1 so that it swings between 1 and 1.2 again.
        tweens.kill(hint->transform());
        hint->transform().setLocalScale({1, 1, 1});
        tweens.scaleTo(hint->transform(), 1.2f, 1.0f).setLoops(-1, wm::LoopType::Yoyo);
    }
    ShowPanel(isRestart);
    UpdateUpgradeBtn();
}

// Keeps the upgrade screen and the home panel exclusive: one is shown as the other is hidden. The
// laser is switched off together with the upgrade screen's appearance, and ContinueBtnOnLCick
// switches it on again when the player leaves that screen.
void GameUIPanel::ShowPanel(bool isRestart) {
    IdlePanel* home = idlePanel.get();
    if (home_rules::showsUpgradeScreen(isRestart, PlayerData::Instance().curGameLv())) {
        setActive(upgradePanelGO, true);
        StartPlatform::Instance().HideLaser();
        if (home) home->Hide();
    } else {
        if (home) home->Show();
        setActive(upgradePanelGO, false);
    }
    ADInterface::Instance().IsBeginGame = true;
}

void GameUIPanel::UpdateUpgradeBtn() {
    const bool shown = home_rules::showsUpgradeButtons(PlayerData::Instance().curGameLv());
    for (UpgradeBtnItem* item : {upgradeDamageBtnGO.get(), upgradeHpBtnGO.get()}) {
        // Either button may be unset, and a hidden one is not updated; its content is brought up
        // to date when a later call shows it.
        if (!item) continue;
        item->object().setActive(shown);
        if (shown) item->UpdateBtn();
    }
}

void GameUIPanel::GameStart() {
    ShowRunPanel();
    if (wm::SceneObject* banner = levelBanner()) banner->setActive(true);
    if (wm::SceneObject* hint = gameStartTipGO.get()) {
        engine().tweens().kill(hint->transform());
        engine().tweens().scaleTo(hint->transform(), 0.0f, 0.2f);
    }
    // The home panel's steering hint has been read once the run starts; the duel's tip takes its place.
    if (IdlePanel* home = idlePanel.get()) {
        if (wm::SceneObject* hint = home->clickTipsGO.get()) hint->setActive(false);
    }
    // The ceiling must be read before PlayerLvChange below, which divides by it; otherwise the bar
    // would be worked out against the previous level's value.
    _playerLvMaxNum = static_cast<float>(GameDataMgr::Instance().playerLvMaxNum);
    PlayerLvChange(0);
    setActive(playerLvGO, true);
    if (wm::ParticleSystem* glow = playerLvGlow.get()) glow->stop();
}

void GameUIPanel::ShowRunPanel() {
    // The icons are set before the panel is switched on, so it does not appear with the previous
    // run's elements.
    LvElementChange();
    setActive(runPanel, true);
}

void GameUIPanel::HideRunPanel() {
    setActive(runPanel, false);
}

// Fills at most two icon slots from the elements picked on the home panel. With one element
// picked, slot 0 gets its sprite and slot 1 gets an empty id and is hidden; without a home panel
// both are hidden.
void GameUIPanel::LvElementChange() {
    const IdlePanel* home = idlePanel.get();
    const std::size_t picked = home ? home->selectElementIds.size() : 0;
    for (std::size_t i = 0; i < 2 && i < playerLvElementIconImgs.size(); ++i) {
        wm::Image* icon = playerLvElementIconImgs[i].get();
        if (!icon) continue;
        const std::string id = i < picked ? home->selectElementIds[i] : std::string();
        if (id.empty()) {
            icon->object().setActive(false);
            continue;
        }
        icon->setSprite(
            ResourcesMgr::Instance().LoadSprite("UI_Elements_" + ElementData::Instance().GetElementType(id)));
        // The native size follows the sprite, so this has to come after setSprite; the 0.6 scale
        // then shrinks the icon whatever the sprite's size.
        icon->setNativeSize();
        icon->transform().setLocalScale({0.6f, 0.6f, 0.6f});
        icon->object().setActive(true);
    }
}

// Turns the run's level into a share of the ceiling: 15 of 60 gives 0.25. The same share moves the
// bar and decides whether the full-level effect is on.
void GameUIPanel::PlayerLvChange(int playLvNum) {
    // A level without a ceiling shows an empty bar rather than dividing by zero.
    const float value = _playerLvMaxNum > 0 ? static_cast<float>(playLvNum) / _playerLvMaxNum : 0.0f;
    setSlider(playerLvSlider, value);
    FullLevelEffect(home_rules::isFullLevel(value));
}

void GameUIPanel::FullLevelEffect(bool isFull) {
    // isPlay remembers that the effect is running, so further gains at full level do not stack
    // another endless pulse on the label. The way down has no such check: it runs at every change
    // below full and also clears leftovers of an earlier run.
    if (isFull && isPlay) return;
    wm::ParticleSystem* glow = playerLvGlow.get();
    wm::SceneObject* label = fullLevelText.get();
    if (isFull) {
        if (glow) glow->play();
        if (label) {
            label->setActive(true);
            label->transform().setLocalScale({1, 1, 1});
            // The tween is kept because it never ends by itself; the branch for a level that is
            // not full kills it through this handle.
            tweener =
                engine().tweens().scaleTo(label->transform(), 1.5f, 0.5f).setLoops(-1, wm::LoopType::Yoyo);
        }
        isPlay = true;
        return;
    }
    if (glow) glow->stop();
    tweener.kill();
    if (label) label->setActive(false);
    isPlay = false;
}

void GameUIPanel::BeginFight() {
    setActive(playerLvGO, false);
    setActive(fightHpGO, true);
    setActive(fightClickTipGO, true);
}

void GameUIPanel::GameLose() {
    setActive(fightHpGO, false);
    setActive(fightClickTipGO, false);
}

// The duel goes on after a revive, so the bars and the click tip that GameLose took away are shown
// again.
void GameUIPanel::PlayerReborn() {
    BeginFight();
}

// A won duel clears the same widgets as a lost one, and the banner as well, which stays hidden
// until RefreshPanelState or GameStart shows it.
void GameUIPanel::EnemyDead() {
    GameLose();
    if (wm::SceneObject* banner = levelBanner()) banner->setActive(false);
}

// Restarts the number at the bottom, lifts it 138 units in 0.4 seconds (from -490 to -352) and
// hides it. The label's text must be set beforehand, as it is not touched here.
void GameUIPanel::riseDamageNumber(wm::Text* label, float x) {
    if (!label) return;
    wm::SceneObject& number = label->object();
    number.setActive(true);
    number.transform().setLocalPosition({x, kDamageStartY, 0});
    // The callback holds a Ref and not the bare pointer, because the object may be gone by the
    // time the tween completes.
    wm::Ref<wm::SceneObject> ref = &number;
    engine().tweens().localMoveY(number.transform(), kDamageEndY, kDamageSeconds).onComplete([ref] {
        if (wm::SceneObject* o = ref.get()) o->setActive(false);
    });
}

void GameUIPanel::PlayerHpChange(int curHp, int maxHp) {
    // The casts keep the fraction: 75 of 100 gives 0.75, where integer division would give 0. A
    // maximum of 0 shows an empty bar.
    setSlider(playerHpSlider, maxHp != 0 ? static_cast<float>(curHp) / static_cast<float>(maxHp) : 0.0f);
    setText(playerHpText, std::to_string(curHp));
    if (curHp == maxHp) return; // full health (also the revive refill): no damage number
    // The amount shown is the enemy's attack value, not the difference between the old and new
    // health.
    setText(playerReduceHpNumText, fmt::format("- {}", GameDataMgr::Instance().enemyAttackNum));
    riseDamageNumber(playerReduceHpNumText.get(), -kDamageX);
}

void GameUIPanel::EnemyHpChange(int curHp, int maxHp) {
    setSlider(enemyHpSlider, maxHp != 0 ? static_cast<float>(curHp) / static_cast<float>(maxHp) : 0.0f);
    setText(enemyHpText, std::to_string(curHp));
    if (curHp == maxHp) return;
    // The text comes from CurPlayerAttackNumChange, so the attack event has to arrive before the
    // health event; in the other order the number would rise with the previous hit's amount.
    riseDamageNumber(enemyReduceHpNumText.get(), kDamageX);
}

void GameUIPanel::CurPlayerAttackNumChange(int curPlayerAttackNum) {
    setText(enemyReduceHpNumText, "- " + std::to_string(curPlayerAttackNum));
}

void GameUIPanel::CurJewelChange(int total) {
    countTo(*this, curJewelNum, curJewelCountText, total);
}

void GameUIPanel::ShowTipText(const std::string& content) {
    wm::Text* label = tipText.get();
    if (!label) return;
    wm::SceneObject& tip = label->object();
    wm::TweenService& tweens = engine().tweens();
    // A tip still on screen is cut short first; left running, its completion would hide the new
    // message too early.
    tweens.kill(tip.transform());
    tip.transform().setLocalPosition({0, kTipStartY, 0});
    tip.setActive(true);
    label->setText(content);
    wm::Ref<wm::SceneObject> ref = &tip;
    // Swings the tip between 643 and 760, with the overshoot of OutBack, and hides it when the
    // fifth loop is done.
    tweens.localMoveY(tip.transform(), kTipEndY, 0.5f)
        .setEase(wm::Ease::OutBack)
        .setLoops(5, wm::LoopType::Yoyo)
        .onComplete([ref] {
            if (wm::SceneObject* o = ref.get()) o->setActive(false);
        });
}

void GameUIPanel::HideTipText() {
    wm::Text* label = tipText.get();
    if (!label) return;
    // Killing the tween means its completion can no longer be relied on to hide the tip, so the
    // next line does it directly.
    engine().tweens().kill(label->transform());
    label->object().setActive(false);
}

void GameUIPanel::ShowBroadcastText(const std::string& content) {
    wm::Text* label = broadcastText.get();
    if (!label) return;
    wm::SceneObject& line = label->object();
    wm::TweenService& tweens = engine().tweens();
    // As with the tip, an older line's completion must not hide the new one. This line makes a
    // single move from -111 to 0 and disappears as soon as it arrives.
    tweens.kill(line.transform());
    line.transform().setLocalPosition({0, kBroadcastStartY, 0});
    line.setActive(true);
    label->setText(content);
    wm::Ref<wm::SceneObject> ref = &line;
    tweens.localMoveY(line.transform(), 0, 0.5f).setEase(wm::Ease::OutBack).onComplete([ref] {
        if (wm::SceneObject* o = ref.get()) o->setActive(false);
    });
}

// Lets the shop restore the home buttons on closing without knowing the home panel; it answers the
// HideBtn call made when the shop was opened.
void GameUIPanel::ShowIdlePanelBtn() {
    if (IdlePanel* home = idlePanel.get()) home->ShowBtn();
}

void GameUIPanel::GameSettingBtnOnClick() {
    clickSound();
    if (UIMgr* ui = UIMgr::Instance) ui->ShowPanel(PanelType::GameSettingPanel);
}

void GameUIPanel::GameShopBtnOnClick() {
    clickSound();
    if (UIMgr* ui = UIMgr::Instance) ui->ShowPanel(PanelType::GameShopPanel);
    // Opens a state that GameShopPanel::Hide closes with ShowEnd, so the two calls must stay
    // paired.
    if (StageCalls* stage = StageCalls::Instance) stage->ShowStart();
    if (IdlePanel* home = idlePanel.get()) home->HideBtn();
}

void GameUIPanel::GameElementBtnOnClick() {
    clickSound();
    if (UIMgr* ui = UIMgr::Instance) ui->ShowPanel(PanelType::GameElementPanel);
    if (PlayerCtrl* player = PlayerCtrl::Instance) {
        // The joystick and PlayerInput each carry their own canMove flag, and both are cleared
        // here. The joystick is reached through the player, so without one only the input's flag
        // changes.
        if (JoyMove* joy = player->joyMove.get()) joy->canMove = false;
    }
    PlayerInput::Instance().canMove = false;
    if (IdlePanel* home = idlePanel.get()) home->HideBtn();
}

void GameUIPanel::MoreGameBtnOnClick() {
    clickSound();
    // The host bridge has no page of further games yet; the button stays hidden unless a
    // build asks for it.
    wm::log::info("GameUIPanel: the host's page of further games was asked for");
}

// Leaves the upgrade screen for the home panel, reversing the upgrade branch of ShowPanel: screen
// off, home on, laser on. The camera is then told to move on and the player is turned to 180
// degrees about the y axis.
void GameUIPanel::ContinueBtnOnLCick() {
    setActive(upgradePanelGO, false);
    if (IdlePanel* home = idlePanel.get()) home->Show();
    StartPlatform::Instance().ShowLaser();
    AudioMgr::Instance().PlaySoundByName("ButtonClick");
    CameraMgr::Instance().UpgradeToShow();
    if (PlayerCtrl* player = PlayerCtrl::Instance) player->RotatePlayer({0, 180, 0});
}

} // namespace wendmoor
