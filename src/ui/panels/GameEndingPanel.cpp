/*
 * Runs the win screen from the first hand-off to the start of the next level. Show goes to the
 * character screen or straight to the reward page, which InitRewardPage fills and
 * ShowMultRewardPage animates. The two advert buttons change the jewel total and the unlock
 * progress through requestAdvert, whose request number decides which answer still counts. With
 * jewels to pay, closing leads to PayOut, which credits them and hands on to the element screen or
 * the next level. Tweens and callbacks that reach the panel later hold a Ref to it and check it
 * first, since they can outlive it.
 */
#include "ui/panels/GameEndingPanel.h"

#include "audio/AudioMgr.h"
#include "core/GameDataMgr.h"
#include "core/StageCalls.h"
#include "data/CharData.h"
#include "data/ElementData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "host/AdManager.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UIMgr.h"
#include "ui/panels/PanelAdverts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wendmoor {
namespace {

using Event = CollectInfoEvent::EventType;
using namespace panel_adverts;

constexpr float kSlideSeconds = 0.5f;
constexpr float kButtonX = 324;
constexpr float kCloseDelay = 2.3f;
constexpr float kBarDelay = 0.5f;
constexpr float kBarSeconds = 0.8f;

void setActive(const wm::Ref<wm::SceneObject>& object, bool active) {
    if (wm::SceneObject* go = object.get()) go->setActive(active);
}

bool active(const wm::Ref<wm::SceneObject>& object) {
    return object.get() && object->activeSelf();
}

void beginNextLv() {
    if (StageCalls* stage = StageCalls::Instance) stage->BeginNextLv();
}

/// Opens the screen of `type` prepared with `id`, `then` running when it has closed; with no
/// such screen `then` runs at once.
void handOff(PanelType type, const std::string& id, std::function<void()> then) {
    UIMgr* ui = UIMgr::Instance;
    BasePanel* next = ui ? ui->panel(type) : nullptr;
    if (!next) {
        if (then) then();
        return;
    }
    // The screen is filled before it is shown, so its Show already finds the data for this id.
    next->InitData(id);
    ui->ShowPanel(type, std::move(then));
}

} // namespace

void GameEndingPanel::Init() {
    Instance = this;
    setActive(contentGO, false);
    onTap(freeMultRewardAdBtnGO, [this] { FreeMultRewardAdBtnOnClick(); });
    onTap(freeUnlockAddAdBtnGO, [this] { FreeUnlockAddAdBtnOnClick(); });
    onTap(closeBtnGO, [this] { CloseBtnOnClick(); });
}

void GameEndingPanel::onDestroy() {
    if (Instance == this) Instance = nullptr;
    BasePanel::onDestroy();
}

void GameEndingPanel::Show() {
    BasePanel::Show();
    InitUnlockPage();
}

void GameEndingPanel::Hide() {
    BasePanel::Hide();
    close(ADType::NativeAD_M_End, ADSpot::GameWinPanel);
    loopBanner(true);
}

void GameEndingPanel::InitUnlockPage() {
    PlayerData& data = PlayerData::Instance();
    _nextUnlockShowId = data.GetNextUnlockShowCharId();
    // A character is presented only when its unlock level equals the current level: with an unlock
    // level of 5, level 4 goes straight to the reward page.
    if (_nextUnlockShowId &&
        std::atoi(CharData::Instance().GetUnlockLv(*_nextUnlockShowId).c_str()) == data.curGameLv()) {
        wm::Ref<GameEndingPanel> self = this;
        handOff(PanelType::GameUnlockPanel, *_nextUnlockShowId, [self] {
            GameEndingPanel* panel = self.get();
            if (!panel) return;
            // Recorded only when the hand-off has ended, and also when there is no such screen,
            // because then the callback runs at once.
            if (panel->_nextUnlockShowId)
                PlayerData::Instance().SetCharUnlockShowState(*panel->_nextUnlockShowId);
            panel->InitRewardPage();
            panel->ShowMultRewardPage();
        });
        return;
    }
    InitRewardPage();
    ShowMultRewardPage();
}

void GameEndingPanel::slideX(const wm::Ref<wm::SceneObject>& object, float x) {
    if (wm::SceneObject* go = object.get()) engine().tweens().localMoveX(go->transform(), x, kSlideSeconds);
}

void GameEndingPanel::InitRewardPage() {
    const int level = PlayerData::Instance().curGameLv();
    if (wm::Text* title = titleText.get()) title->setText("关卡" + std::to_string(level));
    // Both counts start equal: the first is the base that the payout is worked out from, the
    // second is the number the counter animation runs up.
    _oriLvJewelCount = _curLvJewelCount = GameDataMgr::Instance().curLvJewelCount;
    if (wm::Text* reward = rewardCountText.get()) reward->setText("+ " + std::to_string(_curLvJewelCount));
    // The buttons start whole: the last win may have shrunk them away.
    for (const wm::Ref<wm::SceneObject>* button : {&freeMultRewardAdBtnGO, &freeUnlockAddAdBtnGO}) {
        if (wm::SceneObject* go = button->get()) go->transform().setLocalScale({1, 1, 1});
    }
    _nextUnlockElementId = PlayerData::Instance().GetNextUnlockElementId();
    if (_nextUnlockElementId) {
        setActive(unlockElementGO, true);
        // Below level 3 the progress advert is not offered and the triple button sits in the
        // middle; from level 3 on, the two stand at 324 and -324.
        if (level < 3) {
            setActive(freeUnlockAddAdBtnGO, false);
            slideX(freeMultRewardAdBtnGO, 0);
        } else {
            setActive(freeUnlockAddAdBtnGO, true);
            slideX(freeUnlockAddAdBtnGO, kButtonX);
            slideX(freeMultRewardAdBtnGO, -kButtonX);
        }
        sendLevelEvent(Event::AdUnlockAddShow);
        _nextUnlockElementStr = ElementData::Instance().GetElementType(*_nextUnlockElementId);
        if (wm::Image* icon = unlockElementIconImg.get())
            icon->setSprite(ResourcesMgr::Instance().LoadSprite("UI_Elements_" + _nextUnlockElementStr));
        _unlockPercentNum = PlayerData::Instance().GetElementUnlockPercent(*_nextUnlockElementId);
        if (wm::Slider* bar = percentSlider.get())
            bar->setValueWithoutNotify(std::min(_unlockPercentNum, 1.0f));
    } else {
        setActive(unlockElementGO, false);
        setActive(freeUnlockAddAdBtnGO, false);
        slideX(freeMultRewardAdBtnGO, 0);
    }
    _isMultReward = false;
    _isClickAd = false;
    ++_adRequest; // an answer still due from the last win is not this page's
    setActive(closeBtnGO, false);
    setActive(freeMultRewardAdBtnGO, true);
    // Restarting gives this page its full 2.3 seconds even when a timer from an earlier page is
    // still armed.
    armCloseTimer(true);
}

void GameEndingPanel::ShowMultRewardPage() {
    PlayerData& data = PlayerData::Instance();
    if (!data.isShowUnlockElement()) data.isShowUnlockElement(true);
    wm::TweenService& tweens = engine().tweens();
    if (wm::SceneObject* content = contentGO.get()) {
        // A scale tween left from an earlier show would overwrite the zero scale, so it is stopped
        // first.
        tweens.kill(content->transform());
        content->transform().setLocalScale({0, 0, 0});
        content->setActive(true);
        tweens.scaleTo(content->transform(), 1.0f, 0.5f);
    }
    sendLevelEvent(Event::ADMultRewardShow);
    if (_nextUnlockElementId) {
        const int add = std::atoi(ElementData::Instance().GetUnlockPercentAdd(*_nextUnlockElementId).c_str());
        _curUnlockPercentNum = _unlockPercentNum;
        if (wm::Image* mask = unlockElementIconMaskImg.get())
            mask->setColor({0, 0, 0, 1 - _unlockPercentNum});
        // The table holds whole percent: a stored 0.4 with an add of 25 runs to 0.65. When the
        // target is 1 or more, as with 0.8 and 25, the progress advert has nothing left to add and
        // its button goes.
        const float target = _unlockPercentNum + static_cast<float>(add) * 0.01f;
        if (target >= 1) {
            setActive(freeUnlockAddAdBtnGO, false);
            slideX(freeMultRewardAdBtnGO, 0);
        }
        // A copy, so that the finished bar is stored under this element even if the member has
        // moved on to another by then.
        const std::string id = *_nextUnlockElementId;
        wm::Ref<GameEndingPanel> self = this;
        // Bound to the panel's object so that CloseBtnOnClick can complete it early through that
        // object. Completion is what stores the progress, so a tween dropped without completing
        // would lose this win's gain.
        tweens
            .value(_curUnlockPercentNum, target, kBarSeconds,
                   [self](float v) {
                       if (GameEndingPanel* panel = self.get()) {
                           panel->_curUnlockPercentNum = v;
                           panel->SetUnlockProgress(v);
                       }
                   })
            .setDelay(kBarDelay)
            .bindTo(object())
            .onComplete([self, id] {
                GameEndingPanel* panel = self.get();
                if (!panel) return;
                // The value is stored as it ran, so it can pass 1, for example 1.05; only the
                // display is capped.
                PlayerData::Instance().SetElementUnlockPercent(id, panel->_curUnlockPercentNum);
                panel->_isUnlockElement = panel->_curUnlockPercentNum >= 1;
            });
    } else {
        _isUnlockElement = false;
    }
    show(ADSpot::GameWinPanel);
    close(ADType::NativeAD_S_End, ADSpot::GameHomePanel);
    loopBanner(false);
}

// Shows one value in three places, capped at 1: 0.656 fills the bar to that point, leaves the mask
// at an opacity of 0.344 and reads 66%, while 1.05 looks the same as 1.
void GameEndingPanel::SetUnlockProgress(float value) {
    const float v = std::min(value, 1.0f);
    if (wm::Slider* bar = percentSlider.get()) bar->setValueWithoutNotify(v);
    if (wm::Image* mask = unlockElementIconMaskImg.get()) mask->setColor({0, 0, 0, 1 - v});
    if (wm::Text* label = percentNumText.get())
        label->setText(std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
}

void GameEndingPanel::ShowCloseBtn() {
    setActive(closeBtnGO, true);
}

// Each request takes a new number, and its answer is accepted only while that number is still the
// latest. If one press took 4 and the next 5, the answer to 4 is dropped without touching the
// page. InitRewardPage and CloseBtnOnClick also raise the number, to disown whatever is still due.
void GameEndingPanel::requestAdvert(int spot, std::function<void(GameEndingPanel&, bool)> answered) {
    const int request = ++_adRequest;
    wm::Ref<GameEndingPanel> self = this;
    AdManager::Instance().ShowAD(static_cast<ADSpot>(spot), [self, request, answered](bool rewarded) {
        GameEndingPanel* panel = self.get();
        // Superseded by a later request of this page: that one's answer counts.
        if (!panel || request != panel->_adRequest) return;
        panel->_isClickAd = false;
        answered(*panel, rewarded);
    });
}

void GameEndingPanel::hideCloseForAdvert() {
    setActive(closeBtnGO, false);
    // The close button comes back with the advert's answer, and in any case once the close
    // delay has run (the page's own timer, or a new one when that has fired already): an
    // answer that never comes must not leave the page without a way on.
    armCloseTimer(false);
}

// Without restart, a timer already running keeps its original deadline, so repeated advert presses
// cannot push the close button further away. The flag falls when the timer fires, after which the
// next press can arm a fresh one.
void GameEndingPanel::armCloseTimer(bool restart) {
    if (_closeTimerArmed && !restart) return;
    _closeTimerArmed = true;
    cancelInvoke("ShowCloseBtn");
    invoke("ShowCloseBtn", kCloseDelay, [this] {
        _closeTimerArmed = false;
        ShowCloseBtn();
    });
}

void GameEndingPanel::FreeMultRewardAdBtnOnClick() {
    _isClickAd = true;
    sendLevelEvent(Event::ADMultRewardClick);
    clickSound();
    // Hidden before the request, because the answer, which shows the button again, might come
    // during the call.
    hideCloseForAdvert();
    requestAdvert(static_cast<int>(ADSpot::FreeMultReward), [](GameEndingPanel& panel, bool rewarded) {
        // CloseBtnOnClick decides the payout by this flag, not by how far the counter has run.
        panel._isMultReward = rewarded;
        if (rewarded) {
            sendLevelEvent(Event::ADMultRewardFinish);
            wm::TweenService& tweens = panel.engine().tweens();
            if (wm::SceneObject* triple = panel.freeMultRewardAdBtnGO.get()) {
                tweens.scaleTo(triple->transform(), 0.0f, kSlideSeconds)
                    .onComplete([go = wm::Ref<wm::SceneObject>(triple)] {
                        if (wm::SceneObject* button = go.get()) button->setActive(false);
                    });
            }
            if (active(panel.freeUnlockAddAdBtnGO)) panel.slideX(panel.freeUnlockAddAdBtnGO, 0);
            wm::Ref<GameEndingPanel> self = &panel;
            // Counts the label up from, say, 40 to 120 in 0.8 seconds; being bound to the panel's
            // object, it jumps to the end when the page is closed.
            tweens
                .to([self] { return self.get() ? self->_curLvJewelCount : 0; },
                    [self](int v) {
                        GameEndingPanel* p = self.get();
                        if (!p) return;
                        p->_curLvJewelCount = v;
                        if (wm::Text* reward = p->rewardCountText.get())
                            reward->setText("+ " + std::to_string(v));
                    },
                    3 * panel._curLvJewelCount, kBarSeconds)
                .bindTo(panel.object());
        }
        panel.ShowCloseBtn();
    });
}

void GameEndingPanel::FreeUnlockAddAdBtnOnClick() {
    _isClickAd = true;
    sendLevelEvent(Event::AdUnlockAddClick);
    clickSound();
    hideCloseForAdvert();
    requestAdvert(static_cast<int>(ADSpot::FreeUnlockAdd), [](GameEndingPanel& panel, bool rewarded) {
        if (!rewarded) {
            panel.ShowCloseBtn();
            return;
        }
        const std::string id = panel._nextUnlockElementId.value_or("");
        wm::Ref<GameEndingPanel> self = &panel;
        // Adds half of the whole bar: from 0.6 it runs to 1.1, which unlocks the element; from 0.3
        // it ends at 0.8 and the element stays locked.
        panel.engine()
            .tweens()
            .value(panel._curUnlockPercentNum, panel._curUnlockPercentNum + 0.5f, kBarSeconds,
                   [self](float v) {
                       if (GameEndingPanel* p = self.get()) {
                           p->_curUnlockPercentNum = v;
                           p->SetUnlockProgress(v);
                       }
                   })
            .setDelay(kBarDelay)
            .bindTo(panel.object())
            .onComplete([self, id] {
                GameEndingPanel* p = self.get();
                if (!p) return;
                if (!id.empty()) PlayerData::Instance().SetElementUnlockPercent(id, p->_curUnlockPercentNum);
                if (p->_curUnlockPercentNum >= 1) {
                    p->_isUnlockElement = true;
                    if (wm::SceneObject* add = p->freeUnlockAddAdBtnGO.get()) {
                        p->engine()
                            .tweens()
                            .scaleTo(add->transform(), 0.0f, kSlideSeconds)
                            .onComplete([go = wm::Ref<wm::SceneObject>(add)] {
                                if (wm::SceneObject* button = go.get()) button->setActive(false);
                            });
                    }
                    p->slideX(p->freeMultRewardAdBtnGO, 0);
                } else {
                    p->_isUnlockElement = false;
                }
                // After a granted advert the answer brings the close button back only when the bar
                // has run; the timer may do so earlier.
                p->ShowCloseBtn();
            });
        sendLevelEvent(Event::AdUnlockAddFinish);
    });
}

void GameEndingPanel::CloseBtnOnClick() {
    clickSound();
    setActive(freeMultRewardAdBtnGO, false);
    setActive(freeUnlockAddAdBtnGO, false);
    setActive(closeBtnGO, false);
    cancelInvoke("ShowCloseBtn");
    _closeTimerArmed = false;
    ++_adRequest; // an advert still unanswered no longer changes what is paid
    _isClickAd = false;
    // The bar and the counter end where they were going: the progress is stored and a tripled
    // reward is paid whole, however early the close comes.
    engine().tweens().kill(object(), true);
    if (_curLvJewelCount == 0) {
        Hide();
        beginNextLv();
        return;
    }
    if (_isMultReward) {
        // Worked out from the base, so the result is the same wherever the counter stood: 40
        // earned pays 120.
        _curLvJewelCount = 3 * _oriLvJewelCount;
        SpawnJewels(_curLvJewelCount);
    } else {
        SpawnJewels(_oriLvJewelCount);
        _curLvJewelCount = _oriLvJewelCount;
    }
    if (wm::Text* reward = rewardCountText.get()) reward->setText("+ " + std::to_string(_curLvJewelCount));
    startRoutine("PayOut", PayOut());
}

// Puts one jewel object in the container for each jewel paid. It is only show: the amount credited
// comes from PayOut.
void GameEndingPanel::SpawnJewels(int count) {
    wm::SceneObject* container = rewardItemContainerGO.get();
    if (!container) return;
    for (int i = 0; i < count; ++i) {
        wm::SceneObject* jewel = ResourcesMgr::Instance().LoadUIItem(jewelItemAR);
        if (!jewel) return; // logged by the loader; the payout goes on without the show
        jewel->transform().setParent(&container->transform(), false);
    }
}

// Credits the total one second into the shower and leaves the page a second later.
// _curLvJewelCount must be final before the routine starts, as it is read only after the first
// wait.
wm::Routine GameEndingPanel::PayOut() {
    co_await wm::waitSeconds(1.0);
    PlayerData& data = PlayerData::Instance();
    data.curJewelCount(data.curJewelCount() + _curLvJewelCount);
    co_await wm::waitSeconds(1.0);
    const bool unlock = _isUnlockElement && _nextUnlockElementId;
    const std::string id = _nextUnlockElementId.value_or("");
    Hide();
    if (!unlock) {
        beginNextLv();
        co_return;
    }
    // The next level waits until the element screen closes; without such a screen it begins at
    // once.
    handOff(PanelType::GameElementUnlockPanel, id, [] { beginNextLv(); });
    AudioMgr::Instance().PlaySound(SoundName::Unlock);
}

// Each jewel moves to a random spot in 0.3 seconds, waits 0.1 to 1 second and then flies for 0.8,
// so it lasts about 1.2 to 2.1 seconds. The random wait spreads the arrivals out.
void JewelItem::start() {
    wm::Random& random = wm::random::shared();
    const int x = random.range(-245, 245);
    const int y = random.range(-226, 226);
    const float delay = random.range(0.1f, 1.0f);
    wm::TweenService& tweens = engine().tweens();
    wm::Ref<wm::SceneObject> self = &object();
    tweens.localMoveTo(transform(), {static_cast<float>(x), static_cast<float>(y), 0}, 0.3f)
        .onComplete([self, delay] {
            wm::SceneObject* go = self.get();
            if (!go) return;
            go->engine()
                .tweens()
                .localMoveTo(go->transform(), {852, 702, 0}, 0.8f)
                .setDelay(delay)
                .onComplete([self] {
                    // SpawnJewels keeps no reference to the jewel, so it has to remove itself on
                    // arrival.
                    if (wm::SceneObject* jewel = self.get()) jewel->engine().destroy(*jewel);
                });
        });
}

} // namespace wendmoor
