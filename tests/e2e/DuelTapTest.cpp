// End-to-end, in process: the game booted as the simulator boots it, level 1 run by a bot that
// only starts the run, and then the test's own finger in the duel. A tap must start an attack on
// the frame that reads it and its blow must land within ten frames, or the duel does not answer
// the finger.

#include "SimSession.h"
#include "core/GameDataMgr.h"
#include "duel/EnemyCtrl.h"
#include "e2e/SimRun.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/storage/DataFolder.h"
#include "player/PlayerMovementCtrl.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

class DuelTap : public ::testing::Test {
protected:
    void SetUp() override {
        wm::random::seed(1);
        wm::setDataDir(test::freshDataDir("e2e-duel", "tap").string());
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content"));
        wm::audio_output::setClipFolders({WM_BINARY_DIR "/content-gen"});
        sim::PlayConfig config;
        config.bot = sim::BotKind::Idle;
        config.startLevel = 1;
        session = std::make_unique<sim::SimSession>(config);
        ASSERT_TRUE(session->boot());
    }

    void TearDown() override {
        session.reset();
        wm::audio_output::setClipFolders({});
    }

    /// Runs frames until the duel has begun; false when it never does.
    bool runToTheDuel() {
        for (int i = 0; i < 30 * 120; ++i) {
            session->step();
            if (GameDataMgr::Instance().gameStage == GameStage::Fighting) return true;
        }
        return false;
    }

    /// Taps at the screen's middle: down on one frame, up on the next.
    void tap() {
        session->engine().input().touchDown(kFinger, {540, 960});
        session->step();
        session->engine().input().touchUp(kFinger, {540, 960});
    }

    static constexpr int kFinger = 3;
    std::unique_ptr<sim::SimSession> session;
};

TEST_F(DuelTap, ATapStartsAnAttackAtOnceAndItsBlowLandsWithinTenFrames) {
    ASSERT_TRUE(runToTheDuel());
    EnemyCtrl* enemy = EnemyCtrl::Instance;
    PlayerMovementCtrl* hero = PlayerMovementCtrl::Instance;
    ASSERT_TRUE(enemy && hero);
    // The first tap falls in the last steps of the walk onto the stand, which must not cut it.
    for (const int idleFrames : {0, 75}) {
        for (int i = 0; i < idleFrames; ++i)
            session->step();
        ASSERT_TRUE(hero->isAttackFinish) << "the hero stands ready after " << idleFrames << " frames";
        const int hpBefore = enemy->enemyHp();
        tap();
        EXPECT_FALSE(hero->isAttackFinish) << "the attack started on the tap's frame";
        int frames = 1;
        while (enemy->enemyHp() == hpBefore && frames < 30) {
            session->step();
            ++frames;
        }
        EXPECT_LT(enemy->enemyHp(), hpBefore) << "the blow landed";
        EXPECT_LE(frames, 10) << "frames from the tap to the blow";
    }
}

} // namespace
} // namespace wendmoor
