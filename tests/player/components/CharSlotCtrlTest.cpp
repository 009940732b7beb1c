/*
 * Checks the decorations worn in the character's slots as the power level changes. Each test loads
 * a level, may apply an element skin, then sets the power through GameDataMgr and reads the scale
 * of the decorations and the state of the back slot's effect. Growth is measured against
 * playerLvMaxNum, which the tests set before loading when they need a ceiling.
 */
#include "player/CharSlotCtrl.h"

#include "player/components/PlayerSceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wendmoor::test {
namespace {

class CharSlotCtrlTest : public PlayerSceneTest {
protected:
    // Returns the first slot of the type. ADD_FAILURE marks the test as failed but does not stop
    // it, so a reference is still needed; the fallback to the front slot requires a list that
    // isn't empty.
    CharSlotCtrl& slot(CharSlotType type) {
        for (const auto& s : player->charSlotCtrlList) {
            if (s->charSlotType == type) return *s;
        }
        ADD_FAILURE() << "no slot of type " << static_cast<int>(type);
        return *player->charSlotCtrlList.front();
    }
    CharSlotCtrl& back() { return slot(CharSlotType::Slot_Spine2_Back_01); }
    CharSlotCtrl& leg() { return slot(CharSlotType::Slot_LeftLeg_01); }
    float decoScale(CharSlotCtrl& s) { return s.slotGO->transform().localScale().x; }
    /// Sets the power level and lets the 0.1 s growth tween finish.
    void power(int n) {
        GameDataMgr::Instance().playerLvNum(n);
        frames(5);
    }
};

TEST_F(CharSlotCtrlTest, DecorationsGrowWithPowerAndTheBackEffectFollowsHalfPower) {
    GameDataMgr::Instance().playerLvMaxNum = 16; // the road sets the ceiling before the hero
    loadLevel(1);
    wm::SceneObject* vfx = back().slotVfx();
    ASSERT_NE(vfx, nullptr);
    EXPECT_EQ(vfx->name(), "VFX_Slot_Fire");
    EXPECT_EQ(vfx->transform().parent(), &back().transform());
    EXPECT_NEAR(vfx->transform().localPosition().y, 0.2f, 1e-6f);
    EXPECT_NEAR(vfx->transform().localScale().x, 0.5f, 1e-6f);
    EXPECT_FALSE(vfx->activeSelf());
    EXPECT_EQ(leg().slotVfx(), nullptr) << "only the back slot carries an effect";

    // Half of the ceiling: 8 / 16 / 5 = 0.1. The effect needs more than half, so it is still
    // hidden at 8 and shows at 9.
    power(8);
    EXPECT_NEAR(decoScale(leg()), 0.1f, 1e-5f);
    EXPECT_NEAR(decoScale(back()), 0.1f, 1e-5f);
    EXPECT_FALSE(vfx->activeSelf());
    power(9);
    EXPECT_TRUE(vfx->activeSelf());
    power(8);
    EXPECT_FALSE(vfx->activeSelf());
    // Twice the ceiling: 32 / 16 / 5 = 0.4, so the scale is not capped.
    power(32);
    EXPECT_NEAR(decoScale(leg()), 0.4f, 1e-5f) << "growth goes on past the ceiling";
}

TEST_F(CharSlotCtrlTest, ASkinAppliedAgainReplacesTheBackEffect) {
    GameDataMgr::Instance().playerLvMaxNum = 16;
    loadLevel(1);
    // The reference lets the test see that the old effect object is gone after the skin is applied
    // again and a frame has passed.
    const wm::Ref<wm::SceneObject> fire(back().slotVfx());
    player->SetElementSkin({"2"});
    frames(1);
    EXPECT_FALSE(fire.alive());
    ASSERT_NE(back().slotVfx(), nullptr);
    EXPECT_EQ(back().slotVfx()->name(), "VFX_Slot_Ice");
    power(12);
    EXPECT_TRUE(back().slotVfx()->activeSelf());
    EXPECT_NEAR(decoScale(leg()), 12.0f / 16.0f / 5.0f, 1e-5f);
}

TEST_F(CharSlotCtrlTest, AnElementWithoutAnEffectAssetLeavesTheBackSlotBare) {
    GameDataMgr::Instance().playerLvMaxNum = 16;
    loadLevel(3);
    player->SetElementSkin({"6"}); // Earth: its effect is not in this content
    EXPECT_EQ(back().slotVfx(), nullptr);
    power(12);
    EXPECT_NEAR(decoScale(back()), 12.0f / 16.0f / 5.0f, 1e-5f);
}

TEST_F(CharSlotCtrlTest, AZeroCeilingKeepsTheDecorationsFinite) {
    loadLevel(1); // the ceiling was never set
    power(5);
    EXPECT_FALSE(std::isnan(decoScale(leg())));
    EXPECT_FALSE(back().slotVfx()->activeSelf());
}

TEST_F(CharSlotCtrlTest, SlotsStopListeningWhenTheirModelGoes) {
    GameDataMgr::Instance().playerLvMaxNum = 16;
    loadLevel(3);
    player->SetElementSkin({"1"});
    GameDataMgr& run = GameDataMgr::Instance();
    // Taken while the back and leg slots of the current model are both listening; removing that
    // model must lower the count by exactly these two.
    const std::size_t withSlots = run.playerLvChangeHandler.size();
    PlayerData::Instance().selectCharId("2"); // a new model, whose skin is not applied yet
    frames(1);
    EXPECT_EQ(run.playerLvChangeHandler.size(), withSlots - 2);
    power(10); // nothing left to reach the old slots
}

} // namespace
} // namespace wendmoor::test
