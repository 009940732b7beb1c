/*
 * Drives the lose and win panels with button presses, scripted advert answers and simulated time,
 * then checks what they pay, what they store and which call they hand to the stage. LoseScreen and
 * WinScreen each have a helper that writes the game data first, then loads and shows the panel and
 * runs one frame. From there a test presses buttons and lets time pass, because fades, counts,
 * payouts and advert answers need frames to finish. Player and level data live in singletons, so
 * the helpers set the values their tests depend on. The parameterised suites repeat one path with
 * different levels or advert answers.
 */
#include "data/GameConfigData.h"
#include "platform/host/AdProtocol.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/ScreenFixture.h"
#include "ui/panels/GameEndingPanel.h"
#include "ui/panels/GameLosePanel.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace wendmoor::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Counts exact matches and gives 0 for an empty list. Lets a test demand "once" or "not at all"
// without fixing what else was recorded.
long countOf(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

// -- the lose screen ------------------------------------------------------------------------

class LoseScreen : public ScreenFixture {
protected:
    /// The screen opened after a lost duel with `jewels` collected in the level.
    GameLosePanel& loseDuel(int jewels = 7) {
        // Jewels and stage are written before the panel is loaded and shown. The stage decides the
        // content: Fighting leads to the revive offer, while Running, as in the first test, leaves
        // only the restart.
        GameDataMgr::Instance().curLvJewelCount = jewels;
        GameDataMgr::Instance().gameStage = GameStage::Fighting;
        GameLosePanel& panel = load<GameLosePanel>(PanelType::GameLosePanel);
        mgr->ShowPanel(PanelType::GameLosePanel);
        frames(1);
        return panel;
    }
    // Counts the adverts asked for at one spot. This member hides the free countOf inside
    // LoseScreen and the classes derived from it, so the free one has to be called as
    // test::countOf there.
    int countOf(const std::string& spot) const {
        return static_cast<int>(test::countOf(advertsShown(), spot));
    }
};

// Skips loseDuel because that helper sets the Fighting stage. With Running the panel must open
// neither the revive offer nor the jewel content, and the restart button alone leads on to the
// stage call and closes the screen.
TEST_F(LoseScreen, ARunLossOffersOnlyTheRestart) {
    GameDataMgr::Instance().gameStage = GameStage::Running;
    GameLosePanel& panel = load<GameLosePanel>(PanelType::GameLosePanel);
    mgr->ShowPanel(PanelType::GameLosePanel);
    run(0.5f);
    EXPECT_EQ(text(panel.curLvText), "挑战关卡 5");
    EXPECT_TRUE(shown(panel.RunLoseContentGO));
    EXPECT_FALSE(shown(panel.RebornContentGO));
    EXPECT_FALSE(shown(panel.FightLoseContentGO));
    press(panel.restartBtnGO);
    run(0.5f);
    EXPECT_THAT(stage.take(), ElementsAre("BeginRestartLv"));
    EXPECT_FALSE(shown(&panel.object()));
}

// Follows one count from 5 to 0. The ring is the remaining share of the maximum: after 2 s, 3 of 5
// seconds are left, so the fill is 3 / 5 = 0.6.
TEST_F(LoseScreen, TheCountdownShowsEverySecondAndWithdrawsTheOfferAtZero) {
    GameLosePanel& panel = loseDuel();
    EXPECT_EQ(text(panel.countDownTimeText), "5");
    EXPECT_FLOAT_EQ(panel.countDownIMG->fillAmount, 1);
    run(2.0f);
    EXPECT_EQ(text(panel.countDownTimeText), "3");
    EXPECT_FLOAT_EQ(panel.countDownIMG->fillAmount, 0.6f);
    run(3.0f);
    EXPECT_EQ(text(panel.countDownTimeText), "0");
    // The text reaches 0 slightly before the offer is withdrawn, so two more frames pass before
    // canReborn() is checked. The 0.6 s after that cover the change from the revive content to the
    // jewel content.
    frames(2);
    EXPECT_FALSE(panel.canReborn());
    run(0.6f);
    EXPECT_TRUE(shown(panel.FightLoseContentGO));
    EXPECT_FALSE(shown(panel.RebornContentGO));
    // Earlier host calls are dropped so that the zero below speaks only about the press that
    // follows.
    host->clearCalls();
    press(panel.adRebornBtnGO);
    EXPECT_EQ(countOf("FreeReborn"), 0) << "the revive is ignored once the count reached 0";
}

// With a maximum of 0 there is no remaining share to compute, as it would be 0 / 0. The ring must
// still read 1, and the offer must be gone after the single frame that loseDuel runs.
TEST_F(LoseScreen, AZeroSecondCountdownShowsAFullRingAndWithdrawsAtOnce) {
    GameConfigData::Instance().maxCountDownTime = 0;
    GameLosePanel& panel = loseDuel();
    EXPECT_EQ(text(panel.countDownTimeText), "0");
    EXPECT_FLOAT_EQ(panel.countDownIMG->fillAmount, 1);
    EXPECT_FALSE(panel.canReborn());
    run(0.6f);
    EXPECT_TRUE(shown(panel.FightLoseContentGO));
}

// Three seconds bring the count from 5 to 2. The failed advert must release the pause, so one more
// second gives 1; a count left paused would stay at 2 and the player could never run out of time.
TEST_F(LoseScreen, AFailedReviveAdvertResumesTheCountAndKeepsTheOffer) {
    GameLosePanel& panel = loseDuel();
    run(3.0f);
    ASSERT_EQ(panel.countDownTime(), 2);
    host->setAdAnswer(wm::AdAnswer::Fail);
    press(panel.adRebornBtnGO);
    frames(3);
    EXPECT_FALSE(panel.isPauseCountDown);
    EXPECT_FALSE(panel.waitingForAdvert());
    EXPECT_TRUE(panel.canReborn());
    run(1.0f);
    EXPECT_EQ(panel.countDownTime(), 1);
    EXPECT_THAT(stage.take(), Not(Contains("PlayerReborn")));
}

// The 8 s given to the advert are longer than the whole 5 s count. If the pause did not hold, the
// offer would run out before the reward arrived and the hero would not be revived.
TEST_F(LoseScreen, AReviveAdvertWatchedRevivesTheHeroAndClosesTheScreen) {
    GameLosePanel& panel = loseDuel();
    host->setAdAnswer(wm::AdAnswer::Reward);
    press(panel.adRebornBtnGO);
    EXPECT_TRUE(panel.isPauseCountDown) << "the count holds while the advert runs";
    run(8.0f);
    EXPECT_THAT(stage.take(), ElementsAre("PlayerReborn"));
    EXPECT_FALSE(shown(&panel.object()));
    EXPECT_THAT(events(), Contains("ADRebornFinish"));
}

// Covers both ways out of an unanswered advert: pressing the revive button again, and declining.
// Neither may leave the panel stuck waiting.
TEST_F(LoseScreen, AReviveAdvertThatNeverAnswersCanBeAskedForAgainOrDeclined) {
    host->setAdAnswer(wm::AdAnswer::Never); // the screen's own advert too: nothing answers
    GameLosePanel& panel = loseDuel();
    press(panel.adRebornBtnGO);
    // Three seconds pass but the count drops only from 5 to 4, because the press stops the next
    // second from starting and not the one in progress.
    run(3.0f);
    EXPECT_TRUE(panel.waitingForAdvert());
    EXPECT_EQ(panel.countDownTime(), 4) << "the second already running ends, then the count holds";
    // The answer is changed only for later requests; the first one stays unanswered. Two requests
    // but a single PlayerReborn show that the pending request does not revive the hero a second
    // time.
    host->setAdAnswer(wm::AdAnswer::Reward);
    press(panel.adRebornBtnGO);
    EXPECT_EQ(countOf("FreeReborn"), 2) << "the press asks again";
    run(8.0f);
    EXPECT_THAT(stage.take(), ElementsAre("PlayerReborn")) << "once, by the answer to the second request";

    // Opens the screen a second time in the same test, now to decline while the advert is still
    // pending. The waiting state must be cleared, or the buttons of the jewel content could not be
    // relied on.
    host->setAdAnswer(wm::AdAnswer::Never);
    GameLosePanel& again = loseDuel();
    press(again.adRebornBtnGO);
    press(again.cancelRebornBtnGO);
    run(0.6f);
    EXPECT_TRUE(shown(again.FightLoseContentGO));
    EXPECT_FALSE(again.waitingForAdvert()) << "declining forgets the advert";
    press(again.cancelBtnGO);
    // The earlier take() emptied the record, so the restart stands alone here and PlayerReborn
    // does not appear again.
    EXPECT_THAT(stage.take(), ElementsAre("BeginRestartLv"));
}

// One way of leaving the jewel content: which button is pressed, how the advert answers and how
// many jewels are added. With advert false the plain button is pressed and the answer plays no
// part in the payout.
struct ConsolationCase {
    const char* name;
    bool advert;
    wm::AdAnswer answer;
    int paid;
};

class Consolation : public LoseScreen, public ::testing::WithParamInterface<ConsolationCase> {};

// Half of 7 is rounded down to 3, and the triple multiplies that rounded half: 3 * 3 = 9, not 21 /
// 2 = 10.
TEST_P(Consolation, HalfTheJewelsArePaidOrThreeTimesThatForAnAdvert) {
    const ConsolationCase& c = GetParam();
    // Starting from 10 shows that the payout is added to the balance and does not replace it: the
    // three cases end at 13, 19 and 10.
    PlayerData::Instance().curJewelCount(10);
    GameLosePanel& panel = loseDuel(7);
    // The jewel content is reached by declining the revive; the 0.6 s let it replace the offer
    // before its text is read and its buttons are pressed.
    press(panel.cancelRebornBtnGO);
    run(0.6f);
    EXPECT_EQ(text(panel.curLvLoseRewardCountText), "+ 3");
    host->setAdAnswer(c.answer);
    press(c.advert ? panel.freeMultRewardAdBtnGO : panel.cancelBtnGO);
    run(8.0f);
    EXPECT_EQ(PlayerData::Instance().curJewelCount(), 10 + c.paid);
    // A payout and the restart go together. In the failed case nothing is paid, no restart is
    // requested and the screen stays open, so the player can still choose again.
    const bool restarted = c.paid > 0;
    EXPECT_EQ(test::countOf(stage.take(), "BeginRestartLv"), restarted ? 1 : 0);
    EXPECT_EQ(shown(&panel.object()), !restarted) << "a failed triple leaves the content open";
}

INSTANTIATE_TEST_SUITE_P(Answers, Consolation,
                         ::testing::Values(ConsolationCase{"Taken", false, wm::AdAnswer::Reward, 3},
                                           ConsolationCase{"Tripled", true, wm::AdAnswer::Reward, 9},
                                           ConsolationCase{"TripleFailed", true, wm::AdAnswer::Fail, 0}),
                         [](const ::testing::TestParamInfo<ConsolationCase>& p) {
                             return std::string(p.param.name);
                         });

// -- the win screen -------------------------------------------------------------------------

class WinScreen : public ScreenFixture {
protected:
    /// Elements 1 … `unlocked` unlocked; the next one's stored progress `progress` (all twelve
    /// unlocked: no next one).
    void elements(std::size_t unlocked, float progress) {
        // Rebuilds the list with ids "1" to "12". Ids start at 1 and indexes at 0, so after
        // `unlocked` = 6 the entries 0 to 5 are open and list[6], id "7", is the next element.
        PlayerData& data = PlayerData::Instance();
        auto& list = data.playerData.playerInfo.elementList;
        list.clear(); // the shipped table's twelve, whatever an earlier test left
        for (int k = 0; k < 12; ++k) {
            ElementInfo info;
            info.id = std::to_string(k + 1);
            info.elementType = ElementData::Instance().GetElementType(info.id);
            info.isUnlock = static_cast<std::size_t>(k) < unlocked;
            list.push_back(info);
        }
        // With all twelve unlocked, list[12] would lie past the end, so no progress is stored and
        // `progress` is ignored.
        if (unlocked < list.size()) data.SetElementUnlockPercent(list[unlocked].id, progress);
    }
    // Opens the win page for a level and jewel count. Every advert fails by default, so a test
    // that wants another answer must set it after this call, as a value set earlier would be
    // overwritten. elements() has to run before it, because the page works on the stored progress.
    GameEndingPanel& win(int level, int jewels) {
        // Only the offers' adverts show: no other advert covers the page while it is read.
        host->setAdAnswer(wm::AdAnswer::Fail);
        PlayerData::Instance().curGameLv(level);
        GameDataMgr::Instance().curLvJewelCount = jewels;
        GameDataMgr::Instance().gameStage = GameStage::Finish;
        GameEndingPanel& panel = load<GameEndingPanel>(PanelType::GameEndingPanel);
        mgr->ShowPanel(PanelType::GameEndingPanel);
        frames(1);
        return panel;
    }
    // Reads the object's own flag and ignores its parents, so a button's state can be checked even
    // while the content around it is not yet visible. An empty reference counts as inactive.
    static bool active(const wm::Ref<wm::SceneObject>& object) {
        return object.get() && object->activeSelf();
    }
    // Counts the JewelItem components found in the engine, which shows both that the payout's
    // jewels were created and that they were removed afterwards.
    int jewelsFlying() const {
        std::vector<JewelItem*> found;
        engine.findAll(found);
        return static_cast<int>(found.size());
    }
};

// Element 7 adds 0.25 to the stored 0.9, giving 1.15, which is kept unclamped. The element counts
// as unlocked, yet with no jewels to pay the close button asks for the next level within a frame
// and no jewel flies.
TEST_F(WinScreen, ZeroJewelsGoStraightToTheNextLevelWhateverTheBar) {
    elements(6, 0.9f);
    GameEndingPanel& panel = win(5, 0);
    run(2.5f);
    ASSERT_TRUE(shown(panel.closeBtnGO));
    EXPECT_TRUE(panel.isUnlockElement()) << "the bar reached 100 %";
    press(panel.closeBtnGO);
    frames(1);
    EXPECT_THAT(stage.take(), ElementsAre("BeginNextLv"));
    EXPECT_EQ(jewelsFlying(), 0);
    EXPECT_EQ(PlayerData::Instance().curJewelCount(), 0);
    EXPECT_FLOAT_EQ(PlayerData::Instance().GetElementUnlockPercent("7"), 1.15f) << "the progress stays";
}

// A level and whether its page shows the button that adds fifty percent.
struct EarlyLevel {
    int level;
    bool addButton;
};

class WinOffers : public WinScreen, public ::testing::WithParamInterface<EarlyLevel> {};

// The triple button makes room for its neighbour: x is -324 when both are shown and 0 when it
// stands alone. The AdUnlockAddShow event is expected once in every case, so it cannot be read as
// proof that the button was visible.
TEST_P(WinOffers, LevelsOneAndTwoNeverOfferTheFiftyPercentButStillReportIt) {
    elements(1, 0);
    GameEndingPanel& panel = win(GetParam().level, 10);
    run(0.6f);
    EXPECT_EQ(active(panel.freeUnlockAddAdBtnGO), GetParam().addButton);
    EXPECT_TRUE(shown(panel.unlockElementGO));
    EXPECT_EQ(countOf(events(), "AdUnlockAddShow"), 1);
    EXPECT_FLOAT_EQ(panel.freeMultRewardAdBtnGO->transform().localPosition().x,
                    GetParam().addButton ? -324 : 0);
}

// Levels 2 and 3 sit on both sides of the limit. Without a name function the cases are numbered 0
// to 3 in this order.
INSTANTIATE_TEST_SUITE_P(Levels, WinOffers,
                         ::testing::Values(EarlyLevel{1, false}, EarlyLevel{2, false}, EarlyLevel{3, true},
                                           EarlyLevel{9, true}));

// 0.75 + 0.25 is exactly 1, the lowest value that unlocks. As the win alone fills the bar, the
// offer of fifty percent more is hidden from the first frame.
TEST_F(WinScreen, ProgressOfThreeQuartersPlusAQuarterReachesExactlyOneAndTheUnlockFollowsThePayout) {
    elements(6, 0.75f); // element 7 adds 25 % a win
    GameEndingPanel& panel = win(5, 12);
    EXPECT_FALSE(active(panel.freeUnlockAddAdBtnGO)) << "hidden at once";
    run(1.5f);
    EXPECT_FLOAT_EQ(panel.percentSlider->value(), 1.0f);
    EXPECT_EQ(text(panel.percentNumText), "100%");
    EXPECT_FLOAT_EQ(PlayerData::Instance().GetElementUnlockPercent("7"), 1.0f);
    EXPECT_TRUE(panel.isUnlockElement());
    // Together with the 1.5 s above this passes the delay of the close button, which cannot be
    // pressed earlier.
    run(1.0f);
    press(panel.closeBtnGO);
    frames(1);
    // The payout runs in steps: one frame after the press 12 jewels are in flight, 1.1 s later the
    // balance holds 12, and a second after that the next level has been requested. Checking the
    // stage call at the end keeps the unlock step behind the payout.
    EXPECT_EQ(jewelsFlying(), 12);
    run(1.1f);
    EXPECT_EQ(PlayerData::Instance().curJewelCount(), 12);
    run(1.0f);
    // No element-unlock screen in this test's manager: the hand-off is skipped.
    EXPECT_THAT(stage.take(), ElementsAre("BeginNextLv"));
    run(2.0f);
    EXPECT_EQ(jewelsFlying(), 0) << "each jewel flies to the counter and is gone";
}

// The stored value and the shown one part here: 0.8 + 0.5 is stored as 1.3, while slider and text
// stop at 1 and 100%. Code that reads the stored progress must expect values above 1.
TEST_F(WinScreen, FiftyPercentByAdvertStoresPastOneAndShowsAHundred) {
    elements(1, 0.8f); // element 2 adds nothing by itself
    GameEndingPanel& panel = win(5, 12);
    run(1.5f);
    host->setAdAnswer("FreeUnlockAdd", wm::AdAnswer::Reward);
    press(panel.freeUnlockAddAdBtnGO);
    run(8.0f);
    EXPECT_FLOAT_EQ(PlayerData::Instance().GetElementUnlockPercent("2"), 1.3f);
    EXPECT_FLOAT_EQ(panel.percentSlider->value(), 1.0f);
    EXPECT_EQ(text(panel.percentNumText), "100%");
    EXPECT_TRUE(panel.isUnlockElement());
    EXPECT_TRUE(shown(panel.closeBtnGO));
}

// An advert answer and the jewels it leads to, for a win worth 40.
struct TripleCase {
    const char* name;
    wm::AdAnswer answer;
    int paid;
};

class Triple : public WinScreen, public ::testing::WithParamInterface<TripleCase> {};

// With all twelve elements unlocked no progress offer interferes with the triple. A reward turns
// 40 into 120; a failure keeps the plain 40, which are still paid on closing. The balance is
// compared with the payout alone, so it has to start at 0.
TEST_P(Triple, FortyJewelsArePaidTripledOnlyWhenTheAdvertPays) {
    elements(12, 0);
    GameEndingPanel& panel = win(5, 40);
    run(2.5f);
    host->setAdAnswer("FreeMultReward", GetParam().answer);
    press(panel.freeMultRewardAdBtnGO);
    run(8.0f);
    EXPECT_EQ(text(panel.rewardCountText), "+ " + std::to_string(GetParam().paid));
    ASSERT_TRUE(shown(panel.closeBtnGO));
    press(panel.closeBtnGO);
    run(2.2f);
    EXPECT_EQ(PlayerData::Instance().curJewelCount(), GetParam().paid);
    EXPECT_THAT(stage.take(), ElementsAre("BeginNextLv"));
}

INSTANTIATE_TEST_SUITE_P(Answers, Triple,
                         ::testing::Values(TripleCase{"Rewarded", wm::AdAnswer::Reward, 120},
                                           TripleCase{"Failed", wm::AdAnswer::Fail, 40}),
                         [](const ::testing::TestParamInfo<TripleCase>& p) {
                             return std::string(p.param.name);
                         });

// The delay counts from the opening of the page, not from the press: the button is still missing
// after about 2.2 s and present after 2.4 s, although the advert has not answered. Without this an
// unanswered advert would trap the player on the page.
TEST_F(WinScreen, TheCloseButtonComesAfterTheDelayAlsoWhileAnAdvertIsDue) {
    elements(12, 0);
    GameEndingPanel& panel = win(5, 40);
    host->setAdAnswer("FreeMultReward", wm::AdAnswer::Never);
    run(1.0f);
    press(panel.freeMultRewardAdBtnGO);
    run(1.2f);
    EXPECT_FALSE(shown(panel.closeBtnGO));
    run(0.2f);
    EXPECT_TRUE(shown(panel.closeBtnGO)) << "2.3 s after the page opened";
    EXPECT_TRUE(panel.waitingForAdvert());
    // After the timer has fired, a press whose answer never comes brings it back too.
    press(panel.freeMultRewardAdBtnGO);
    // A press after the delay hides the button again and starts a new wait, which has to end
    // without an answer too. Closing then pays the plain 40, since no reward came.
    EXPECT_FALSE(shown(panel.closeBtnGO));
    run(2.4f);
    EXPECT_TRUE(shown(panel.closeBtnGO));
    press(panel.closeBtnGO);
    run(2.2f);
    EXPECT_EQ(PlayerData::Instance().curJewelCount(), 40);
}

} // namespace
} // namespace wendmoor::test
