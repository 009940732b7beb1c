/*
 * Checks the in-game display and its home panel by calling their methods directly on the prefab
 * that HudFixture loads. Each test opens the display at a level with hudAt, changes player or
 * level data, calls the method that refreshes the view and reads texts, sliders and active flags.
 * Data written straight to the singletons needs such a refresh call before the buttons follow. The
 * fixture starts with no jewels, both skill grades at 0 and only the first two elements unlocked,
 * and many expected values build on that.
 */
#include "platform/ui/Image.h"
#include "ui/HudFixture.h"

#include <gmock/gmock.h>

namespace wendmoor::test {
namespace {

class Hud : public HudFixture {};

// In the state right after opening, the home panel and start tip are visible while the run and
// fight parts stay hidden.
TEST_F(Hud, TheLevelShowsItsNumberAndTheHomePanel) {
    GameUIPanel& hud = hudAt(7);
    EXPECT_EQ(text(hud.gameLvText), "第 7 关");
    EXPECT_TRUE(shown(&hud.idlePanel->object()));
    EXPECT_FALSE(shown(hud.runPanel.get()));
    EXPECT_FALSE(shown(hud.fightHpGO.get()));
    EXPECT_TRUE(shown(hud.gameStartTipGO.get()));
}

TEST_F(Hud, ThePowerBarIsFullFromNinetyPercentAndTheFullMarkDoesNotRestart) {
    GameUIPanel& hud = hudAt(3);
    GameDataMgr::Instance().playerLvMaxNum = 10;
    hud.GameStart();
    EXPECT_TRUE(shown(hud.playerLvGO.get()));
    hud.PlayerLvChange(9);
    EXPECT_FLOAT_EQ(hud.playerLvSlider->value(), 0.9f);
    EXPECT_TRUE(hud.isPlay);
    EXPECT_TRUE(shown(hud.fullLevelText.get()));
    run(0.3f);
    // The scale is taken in the middle of the pulse. No frame runs before it is compared, so any
    // difference would come from PlayerLvChange(10) starting the pulse over.
    const float pulsed = hud.fullLevelText->transform().localScale().x;
    hud.PlayerLvChange(10);
    EXPECT_FLOAT_EQ(hud.fullLevelText->transform().localScale().x, pulsed) << "the running pulse goes on";
    hud.PlayerLvChange(8);
    EXPECT_FALSE(hud.isPlay);
    EXPECT_FALSE(shown(hud.fullLevelText.get()));
}

// A report of 100 out of 100 must not raise a damage number, even though an enemy attack value is
// already set.
TEST_F(Hud, AHealthReportAtFullHealthShowsNoDamageNumber) {
    GameUIPanel& hud = hudAt(3);
    hud.BeginFight();
    GameDataMgr::Instance().enemyAttackNum = 14;
    hud.PlayerHpChange(100, 100);
    EXPECT_EQ(text(hud.playerHpText), "100");
    EXPECT_FALSE(shown(&hud.playerReduceHpNumText->object()));
    // The loss from 100 to 86 equals the attack of 14 set above, so the text "- 14" agrees with
    // both. The enemy's side is set up alike: 200 - 177 = 23.
    hud.PlayerHpChange(86, 100);
    EXPECT_FLOAT_EQ(hud.playerHpSlider->value(), 0.86f);
    EXPECT_TRUE(shown(&hud.playerReduceHpNumText->object()));
    EXPECT_EQ(text(hud.playerReduceHpNumText), "- 14");
    run(0.5f);
    EXPECT_FALSE(shown(&hud.playerReduceHpNumText->object())) << "gone once it has risen";

    // The player's attack has to be reported before the enemy's health changes, so that the number
    // is known when the text is raised.
    hud.CurPlayerAttackNumChange(23);
    hud.EnemyHpChange(177, 200);
    EXPECT_EQ(text(hud.enemyReduceHpNumText), "- 23");
    EXPECT_FLOAT_EQ(hud.enemyReduceHpNumText->transform().localPosition().x, 384);
}

// The tip starts at y = 643 and rises. The second call must put it back there at once, before any
// frame, and 2.6 s later it must be hidden; a leftover of the first movement would shift it or
// hide it early.
TEST_F(Hud, ATipShownAgainWhileMovingStartsOverWithTheNewText) {
    GameUIPanel& hud = hudAt(3);
    hud.ShowTipText("一");
    run(0.3f);
    EXPECT_GT(hud.tipText->transform().localPosition().y, 643);
    hud.ShowTipText("二");
    EXPECT_FLOAT_EQ(hud.tipText->transform().localPosition().y, 643);
    EXPECT_EQ(text(hud.tipText), "二");
    run(2.6f);
    EXPECT_FALSE(shown(&hud.tipText->object()));
}

TEST_F(Hud, UpgradeButtonsAreHiddenAtLevelOneAndShownFromLevelTwo) {
    GameUIPanel& hud = hudAt(1);
    EXPECT_FALSE(hud.upgradeDamageBtnGO->object().activeSelf());
    EXPECT_FALSE(hud.upgradeHpBtnGO->object().activeSelf());
    // Changing the level alone does not refresh the buttons here; UpdateUpgradeBtn applies the
    // level rule to both of them.
    PlayerData::Instance().curGameLv(2);
    hud.UpdateUpgradeBtn();
    EXPECT_TRUE(hud.upgradeDamageBtnGO->object().activeSelf());
    EXPECT_TRUE(hud.upgradeHpBtnGO->object().activeSelf());
}

// The limit lies between 3 and 4: at level 3 a restart leaves the upgrade screen closed, at level
// 4 it opens and the home panel is hidden until the player continues.
TEST_F(Hud, ARestartFromLevelFourShowsTheUpgradeScreenFirst) {
    GameUIPanel& hud = hudAt(3);
    hud.RefreshPanelState(true);
    EXPECT_FALSE(shown(hud.upgradePanelGO.get())) << "level 3 goes straight home";
    PlayerData::Instance().curGameLv(4);
    hud.RefreshPanelState(true);
    // The upgrade screen is checked only after 1.1 s, while ContinueBtnOnLCick swaps the two
    // panels without needing a frame.
    run(1.1f);
    EXPECT_TRUE(shown(hud.upgradePanelGO.get()));
    EXPECT_FALSE(hud.idlePanel->object().activeSelf());
    hud.ContinueBtnOnLCick();
    EXPECT_FALSE(shown(hud.upgradePanelGO.get()));
    EXPECT_TRUE(hud.idlePanel->object().activeSelf());
}

// The price is 20 plus 10 for each grade: 20 at grade 0, 30 at grade 1 and 70 at grade 5. The last
// two rows test the limit, where 25 jewels against 30 give the advert and exactly 30 still buy.
TEST_F(Hud, PricesGrowWithTheGradeAndMissingJewelsTurnTheButtonIntoAnAdvert) {
    GameUIPanel& hud = hudAt(4);
    UpgradeBtnItem& hp = *hud.upgradeHpBtnGO;
    PlayerData& data = PlayerData::Instance();
    const struct {
        int grade, jewels, cost;
        bool advert;
    } cases[] = {{0, 100, 20, false}, {5, 100, 70, false}, {1, 25, 30, true}, {1, 30, 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        data.hpSkillLv(c.grade);
        data.curJewelCount(c.jewels);
        // Grade and jewels were written straight to the player data, so the button has to work out
        // its price and mode again before it is read.
        hp.UpdateBtn();
        EXPECT_EQ(hp.cost, c.cost);
        EXPECT_EQ(text(hp.upgradeCostText), "×" + std::to_string(c.cost));
        EXPECT_EQ(hp.adBtnGO->activeSelf(), c.advert);
        EXPECT_EQ(hp.upgradeBtnGO->activeSelf(), !c.advert);
    }
}

// 45 jewels pay the first price of 20 and leave 25. Both buttons draw on the same balance, so a
// purchase on one has to refresh the other as well.
TEST_F(Hud, BuyingWithJewelsRaisesTheGradeAndRefreshesBothButtons) {
    GameUIPanel& hud = hudAt(4);
    PlayerData& data = PlayerData::Instance();
    data.curJewelCount(45);
    // The display was opened with no jewels; without this refresh the buttons would still reflect
    // that balance.
    hud.UpdateUpgradeBtn();
    hud.upgradeDamageBtnGO->OnButtonClick();
    EXPECT_EQ(data.damageSkillLv(), 1);
    EXPECT_EQ(data.curJewelCount(), 25);
    EXPECT_EQ(hud.upgradeDamageBtnGO->cost, 30);
    EXPECT_TRUE(hud.upgradeDamageBtnGO->adBtnGO->activeSelf()) << "25 jewels no longer pay 30";
    EXPECT_TRUE(hud.upgradeHpBtnGO->upgradeBtnGO->activeSelf()) << "20 for health still can be paid";
    // The next grade costs 30 and only 25 jewels are left, so this click asks for an advert
    // instead of buying. With no reward the grade stays at 1.
    hud.upgradeDamageBtnGO->OnButtonClick(); // the advert answers no (no host)
    EXPECT_EQ(data.damageSkillLv(), 1);
}

class HomePanel : public HudFixture {};

// The home panel always has two slot objects, and the level's elementNum decides how many are
// active and how long selectElementIds is.
TEST_F(HomePanel, LevelSevenAsksForItsSlotsAndFillsThemInOrder) {
    GameUIPanel& hud = hudAt(7); // the level table asks for one element at 7
    IdlePanel& home = *hud.idlePanel;
    EXPECT_EQ(GameDataMgr::Instance().elementNum, 1);
    EXPECT_EQ(home.selectElementIds.size(), 1u);
    EXPECT_TRUE(home.curSelectElements[0]->activeSelf());
    EXPECT_FALSE(home.curSelectElements[1]->activeSelf());
    EXPECT_TRUE(shown(home.levelInfoGO.get()));
}

// Duplicates are allowed, so choosing "1" twice fills both slots and is stored as two entries.
// Once the choice is complete, a further SelectElement must change nothing.
TEST_F(HomePanel, TheSameElementMayFillBothSlotsAndCompletesTheChoice) {
    GameUIPanel& hud = hudAt(8); // two elements at 8
    IdlePanel& home = *hud.idlePanel;
    ASSERT_EQ(GameDataMgr::Instance().elementNum, 2);
    home.SelectElement("1");
    EXPECT_EQ(home.selectCount, 1);
    // Takes the slot index, not the element id. Clearing slot 0 lowers selectCount, so the next
    // choice fills that slot again.
    home.CancleElement(0);
    EXPECT_EQ(home.selectCount, 0);
    home.SelectElement("1");
    home.SelectElement("1");
    EXPECT_THAT(PlayerData::Instance().Elementstr(), ::testing::ElementsAre("1", "1"));
    home.SelectElement("2"); // the controls slide away: nothing more is placed or applied
    EXPECT_EQ(home.selectCount, 2);
}

TEST_F(HomePanel, TheFourthButtonOffersALockedElementForAnAdvertAndANewElementTakesTheFirst) {
    // The new element has to be set before the display opens, because the offer is built from it.
    // It then takes the first place and the other unlocked element, "1", the second.
    GameDataMgr::Instance().curLvElementID = "2";
    GameUIPanel& hud = hudAt(3);
    IdlePanel& home = *hud.idlePanel;
    const std::vector<std::string>& offered = home.offeredElements();
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[0], "2");
    EXPECT_EQ(offered[1], "1");
    // An empty id keeps the third place, so the locked element stays at index 3, where the button
    // with the advert badge is.
    EXPECT_EQ(offered[2], "") << "only two elements are unlocked";
    const std::vector<std::string> locked = PlayerData::Instance().GetNotUnlockElementIdList();
    EXPECT_THAT(locked, ::testing::Contains(offered[3]));
    wm::SceneObject& advertButton = home.elementBtns->transform().child(3)->object();
    EXPECT_TRUE(advertButton.transform().child(1)->object().activeSelf()) << "the advert badge";
    // A locked element is placed only after a rewarded advert, so selectCount stays at 0 here.
    home.SelectElement(offered[3]); // the advert answers no: nothing is placed
    EXPECT_EQ(home.selectCount, 0);
}

// At level 24 the fourth marker carries the first colour, the one after it the second, and the
// first marker the third. Child indexes start at 0.
TEST_F(HomePanel, TheMarkerStripShowsTheCurrentLevelAndTheBossUntilTheListEnds) {
    GameUIPanel& hud = hudAt(24);
    IdlePanel& home = *hud.idlePanel;
    wm::Transform& markers = home.levelTipsImage->transform();
    EXPECT_TRUE(markers.child(3)->object().getComponent<wm::Image>()->color() == home.tipsImageColor[0]);
    EXPECT_TRUE(markers.child(4)->object().getComponent<wm::Image>()->color() == home.tipsImageColor[1]);
    EXPECT_TRUE(markers.child(0)->object().getComponent<wm::Image>()->color() == home.tipsImageColor[2]);
    // The boss image is judged by its parent object. If there is no parent, null is passed, which
    // shown() counts as hidden.
    EXPECT_FALSE(shown(home.bossImageGO->transform().parent()
                           ? &home.bossImageGO->transform().parent()->object()
                           : nullptr));
}

} // namespace
} // namespace wendmoor::test
