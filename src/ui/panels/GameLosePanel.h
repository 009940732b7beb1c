#pragma once
/// GameLosePanel: the screen of a lost level. A fall on the road shows the run-lose content with
/// its restart button. A lost duel shows the revive offer with a countdown: an advert watched in
/// time revives the hero and the duel goes on; declining, or letting the count reach 0, brings
/// the fight-lose content, which pays half the level's jewels (three times that for another
/// advert) and plays the level again.
///
/// An advert whose answer never comes cannot leave the screen stuck: a press on an advert
/// button while it is due asks again (the host answers only the latest request), and declining
/// or taking the consolation meanwhile goes on as usual, the late answer no longer heard.

#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "ui/BasePanel.h"

#include <functional>

namespace wm {
class Image;
class Text;
} // namespace wm

namespace wendmoor {

class GameLosePanel : public BasePanel {
public:
    wm::Ref<wm::SceneObject> RunLoseContentGO;
    wm::Ref<wm::SceneObject> RebornContentGO;
    wm::Ref<wm::SceneObject> FightLoseContentGO;
    wm::Ref<wm::Text> curLvText;
    wm::Ref<wm::Text> countDownTimeText;
    /// Radially filled: seconds left over the total.
    wm::Ref<wm::Image> countDownIMG;
    wm::Ref<wm::Text> curLvLoseRewardCountText;
    /// The buttons: restart (run-lose), revive and decline (revive), triple and take (fight-lose).
    wm::Ref<wm::SceneObject> restartBtnGO;
    wm::Ref<wm::SceneObject> adRebornBtnGO;
    wm::Ref<wm::SceneObject> cancelRebornBtnGO;
    wm::Ref<wm::SceneObject> freeMultRewardAdBtnGO;
    wm::Ref<wm::SceneObject> cancelBtnGO;

    /// The countdown holds (while the revive advert runs).
    bool isPauseCountDown = false;

    void Init() override;
    void Show() override;
    void Hide() override;

    void RestartBtnOnClick();
    void AdRebornBtnOnClick();
    void CancelRebornBtnOnClick();
    void FreeMultRewardAdBtnOnClick();
    void CancelBtnOnClick();
    /// Holds and stops the countdown.
    void StopRebornCountDown();

    int countDownTime() const { return _countDownTime; }
    bool canReborn() const { return _isCanReborn; }
    bool waitingForAdvert() const { return _isClickAd; }
    int loseRewardCount() const { return _curLvLoseRewardCount; }

private:
    void ShowRunLoseContent();
    void ShowRebornContent();
    wm::Routine RebornCountDown();
    /// Asks for the advert of `spot`; `answered` hears the answer unless a later request from
    /// this panel has replaced it.
    void requestAdvert(int spot, std::function<void(GameLosePanel&, bool)> answered);
    void setCountDownText(int seconds);
    /// The advert asked for is no longer waited for: its answer, if it comes, is not heard.
    void forgetAdvert();

    bool _isClickAd = false;
    int _maxCountDownTime = 5;
    int _countDownTime = 0;
    bool _isCanReborn = true;
    int _curLvLoseRewardCount = 0;
    /// Number of the latest advert request; answers to earlier ones are not heard.
    int _adRequest = 0;
};

} // namespace wendmoor
