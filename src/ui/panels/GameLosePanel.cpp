/*
 * Drives the lose screen, which has three contents: a plain restart after a loss on the run, a
 * revive offer with a countdown after a loss in a fight, and the consolation jewels that follow
 * when the offer is declined or runs out. Show picks between the first two by the game's stage.
 * Advert answers arrive later through requestAdvert, and _adRequest, _isClickAd and
 * isPauseCountDown keep those answers and the countdown from working against each other. The ways
 * out either revive the player or restart the level.
 */
#include "ui/panels/GameLosePanel.h"

#include "core/GameDataMgr.h"
#include "core/StageCalls.h"
#include "data/GameConfigData.h"
#include "data/PlayerData.h"
#include "host/AdManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/panels/PanelAdverts.h"

#include <fmt/format.h>

namespace wendmoor {
namespace {

using Event = CollectInfoEvent::EventType;
using namespace panel_adverts;

constexpr float kPopSeconds = 0.5f;

void setActive(const wm::Ref<wm::SceneObject>& object, bool active) {
    if (wm::SceneObject* go = object.get()) go->setActive(active);
}

StageCalls* stage() {
    return StageCalls::Instance;
}

} // namespace

void GameLosePanel::Init() {
    BasePanel::Init();
    onTap(restartBtnGO, [this] { RestartBtnOnClick(); });
    onTap(adRebornBtnGO, [this] { AdRebornBtnOnClick(); });
    onTap(cancelRebornBtnGO, [this] { CancelRebornBtnOnClick(); });
    onTap(freeMultRewardAdBtnGO, [this] { FreeMultRewardAdBtnOnClick(); });
    onTap(cancelBtnGO, [this] { CancelBtnOnClick(); });
}

void GameLosePanel::Show() {
    BasePanel::Show();
    if (wm::Text* label = curLvText.get())
        label->setText("挑战关卡 " + std::to_string(PlayerData::Instance().curGameLv()));
    switch (GameDataMgr::Instance().gameStage) {
    case GameStage::Fighting:
        ShowRebornContent();
        break;
    case GameStage::Running:
        ShowRunLoseContent();
        break;
    default:
        break; // the contents stay as they were
    }
}

void GameLosePanel::Hide() {
    BasePanel::Hide();
    StopRebornCountDown();
}

void GameLosePanel::ShowRunLoseContent() {
    setActive(RunLoseContentGO, true);
    setActive(RebornContentGO, false);
    setActive(FightLoseContentGO, false);
    show(ADSpot::GameRunLosePanel);
}

void GameLosePanel::ShowRebornContent() {
    setActive(RunLoseContentGO, false);
    if (wm::SceneObject* reborn = RebornContentGO.get()) {
        // An earlier decline shrinks this content to nothing, so its tween is stopped and full
        // scale restored before it is shown again.
        engine().tweens().kill(reborn->transform());
        reborn->transform().setLocalScale({1, 1, 1});
        reborn->setActive(true);
    }
    setActive(FightLoseContentGO, false);
    sendLevelEvent(Event::ADRebornShow);
    _maxCountDownTime = _countDownTime = GameConfigData::Instance().maxCountDownTime;
    isPauseCountDown = false;
    // Two routines running at once would both take seconds off the same counter, so any earlier
    // one is stopped first. The pause is lifted above because Hide leaves it set.
    stopRoutine("RebornCountDown");
    startRoutine("RebornCountDown", RebornCountDown());
    // Whole-number half: 7 jewels in the level give 3, and 1 gives 0.
    _curLvLoseRewardCount = GameDataMgr::Instance().curLvJewelCount / 2;
    if (wm::Text* label = curLvLoseRewardCountText.get())
        label->setText(fmt::format("+ {0}", _curLvLoseRewardCount));
    show(ADSpot::GameRebornPanel);
    close(ADType::NativeAD_S_End, ADSpot::GameHomePanel);
    loopBanner(false);
}

void GameLosePanel::setCountDownText(int seconds) {
    if (wm::Text* label = countDownTimeText.get()) label->setText(std::to_string(seconds));
}

// Counts down once a second and declines the offer at 0. The pause is checked before the zero
// test, so an advert opened during the last second holds the expiry back until it is answered. The
// second already under way when the pause begins still comes off the counter. After the decline,
// one more turn takes the counter to -1, which ends the routine.
wm::Routine GameLosePanel::RebornCountDown() {
    if (wm::Text* label = countDownTimeText.get()) label->object().setActive(true);
    setCountDownText(_countDownTime);
    if (wm::Image* ring = countDownIMG.get()) ring->fillAmount = 1;
    _isCanReborn = true;
    if (_countDownTime < 0) co_return;
    while (true) {
        while (isPauseCountDown)
            co_await wm::nextFrame();
        if (_countDownTime == 0) {
            // Cleared first, so a press on the revive button while the offer shrinks away is
            // ignored.
            _isCanReborn = false;
            CancelRebornBtnOnClick();
        }
        co_await wm::waitSeconds(1.0);
        --_countDownTime;
        // With 3 of 5 seconds left the ring stands at 0.6; the final -1 is not shown.
        if (_countDownTime >= 0) {
            if (wm::Image* ring = countDownIMG.get())
                ring->fillAmount = static_cast<float>(_countDownTime) / static_cast<float>(_maxCountDownTime);
            setCountDownText(_countDownTime);
            if (wm::Text* label = countDownTimeText.get())
                engine().tweens().punchScale(label->transform(), {0.6f, 0.6f, 0.6f}, 0.5f, 1, 1);
        }
        if (_countDownTime < 0) co_return;
    }
}

void GameLosePanel::StopRebornCountDown() {
    isPauseCountDown = true;
    stopRoutine("RebornCountDown");
}

// Both advert buttons share one request number, so the answer to an older request is dropped,
// whichever button made it.
void GameLosePanel::requestAdvert(int spot, std::function<void(GameLosePanel&, bool)> answered) {
    const int request = ++_adRequest;
    wm::Ref<GameLosePanel> self = this;
    AdManager::Instance().ShowAD(static_cast<ADSpot>(spot), [self, request, answered](bool rewarded) {
        GameLosePanel* panel = self.get();
        // Superseded by a later request of this panel: that one's answer counts.
        if (!panel || request != panel->_adRequest) return;
        panel->_isClickAd = false;
        answered(*panel, rewarded);
    });
}

void GameLosePanel::AdRebornBtnOnClick() {
    if (!_isCanReborn) return;
    _isClickAd = true;
    // Held until the answer, so the offer cannot expire behind the advert; a refusal or a decline
    // lets it run again.
    isPauseCountDown = true;
    sendLevelEvent(Event::ADRebornClick);
    requestAdvert(static_cast<int>(ADSpot::FreeReborn), [](GameLosePanel& panel, bool rewarded) {
        if (!rewarded) {
            panel.isPauseCountDown = false; // the countdown goes on and the offer stays
            return;
        }
        if (StageCalls* calls = stage()) calls->PlayerReborn();
        panel.BasePanel::Hide();
        sendLevelEvent(Event::ADRebornFinish);
    });
}

// Raising the number makes the late answer fail the comparison in requestAdvert. With nothing due,
// the call has no effect.
void GameLosePanel::forgetAdvert() {
    if (!_isClickAd) return;
    ++_adRequest;
    _isClickAd = false;
}

// Reached from the decline button and from the countdown at 0.
void GameLosePanel::CancelRebornBtnOnClick() {
    // Declined while the revive advert had not answered: a late answer no longer revives, and
    // the countdown runs on.
    if (_isClickAd) {
        forgetAdvert();
        isPauseCountDown = false;
    }
    wm::TweenService& tweens = engine().tweens();
    if (wm::SceneObject* reborn = RebornContentGO.get()) {
        tweens.scaleTo(reborn->transform(), 0.0f, kPopSeconds)
            .onComplete([self = wm::Ref<wm::SceneObject>(reborn)] {
                if (wm::SceneObject* go = self.get()) go->setActive(false);
            });
    }
    if (wm::SceneObject* fightLose = FightLoseContentGO.get()) {
        tweens.kill(fightLose->transform());
        fightLose->transform().setLocalScale({0, 0, 0});
        fightLose->setActive(true);
        tweens.scaleTo(fightLose->transform(), 1.0f, kPopSeconds);
    }
    close(ADType::NativeAD_M_End, ADSpot::GameRebornPanel);
    show(ADSpot::GameLosePanel);
}

void GameLosePanel::FreeMultRewardAdBtnOnClick() {
    _isClickAd = true;
    sendLevelEvent(Event::ADMultRewardClick);
    requestAdvert(static_cast<int>(ADSpot::FreeMultReward), [](GameLosePanel& panel, bool rewarded) {
        // A refusal leaves the panel open, so the player can still take the plain reward or ask
        // again.
        if (!rewarded) return;
        panel.BasePanel::Hide();
        PlayerData& data = PlayerData::Instance();
        // With 7 jewels earned in the level the halved reward is 3, so this pays 9 where
        // CancelBtnOnClick pays 3.
        data.curJewelCount(data.curJewelCount() + 3 * panel._curLvLoseRewardCount);
        if (StageCalls* calls = stage()) calls->BeginRestartLv();
        sendLevelEvent(Event::ADMultRewardFinish);
    });
}

void GameLosePanel::CancelBtnOnClick() {
    forgetAdvert(); // a late triple answer no longer pays
    BasePanel::Hide();
    PlayerData& data = PlayerData::Instance();
    data.curJewelCount(data.curJewelCount() + _curLvLoseRewardCount);
    if (StageCalls* calls = stage()) calls->BeginRestartLv();
    close(ADType::NativeAD_M_End, ADSpot::GameLosePanel);
    loopBanner(true);
}

// Leaves the run-loss content; unlike the other two restarts, it pays no jewels.
void GameLosePanel::RestartBtnOnClick() {
    BasePanel::Hide();
    if (StageCalls* calls = stage()) calls->BeginRestartLv();
    close(ADType::NativeAD_M_End, ADSpot::GameRunLosePanel);
    loopBanner(true);
}

} // namespace wendmoor
