// The desktop app's fixed stepping: a whole level played in the frames the stepper hands out at
// an uneven draw rate, against the same level played by the simulator.

#include "platform/time/FixedStepper.h"

#include "SimSession.h"
#include "core/GameDataMgr.h"
#include "desktop/GamePlayer.h"
#include "duel/EnemyCtrl.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/random/Random.h"
#include "platform/storage/DataFolder.h"
#include "player/PlayerCtrl.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace wendmoor::desktop {
namespace {

/// Where and how a level attempt ended.
struct Ending {
    long frame = -1;
    int playerHp = 0;
    int enemyHp = 0;
    int power = 0;
    int blows = 0;
    bool operator==(const Ending&) const = default;
};

void PrintTo(const Ending& e, std::ostream* out) {
    *out << "frame " << e.frame << ", hp " << e.playerHp << "/" << e.enemyHp << ", power " << e.power
         << ", blows " << e.blows;
}

/// The frame on which the duel ended (stage Finish after Fighting), with the numbers then.
class EndWatch {
public:
    bool see(long frame) {
        const GameStage stage = GameDataMgr::Instance().gameStage;
        if (stage == GameStage::Fighting) fought_ = true;
        if (!fought_ || stage != GameStage::Finish) return false;
        ending.frame = frame;
        ending.playerHp = PlayerCtrl::Instance ? PlayerCtrl::Instance->playerHp() : -1;
        ending.enemyHp = EnemyCtrl::Instance ? EnemyCtrl::Instance->enemyHp() : -1;
        ending.power = GameDataMgr::Instance().playerLvNum();
        ending.blows = GameDataMgr::Instance().curLvPlayerAttackCount();
        return true;
    }
    Ending ending;

private:
    bool fought_ = false;
};

void freshGame(const char* name) {
    wm::random::seed(1);
    GameDataMgr::Instance() = GameDataMgr(); // the run state outlives a game, as in one app
    const std::filesystem::path data =
        std::filesystem::path(WM_BINARY_DIR) / "test-data" / "fixed-step" / name;
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    wm::setDataDir(data.string());
    ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content"));
    wm::audio_output::setClipFolders({WM_BINARY_DIR "/content-gen"});
}

constexpr long kLimit = 30 * 180;

Ending playInTheSimulator() {
    freshGame("sim");
    sim::PlayConfig config;
    config.startLevel = 1;
    sim::SimSession session(config);
    EndWatch watch;
    if (!session.boot()) return {};
    for (long frame = 1; frame < kLimit; ++frame) {
        session.step();
        if (watch.see(frame)) break;
    }
    return watch.ending;
}

/// The desktop app's loop without its window: draws come at an uneven rate (a busy machine),
/// and the game is stepped in the frames the stepper hands out.
Ending playOnTheDesktop() {
    freshGame("desktop");
    PlayOptions options;
    options.bot = sim::BotKind::Good;
    options.startLevel = 1;
    GamePlayer game(options);
    EndWatch watch;
    if (!game.boot()) return {};
    const std::vector<double> draws{1.0 / 60, 1.0 / 144, 0.05, 1.0 / 60, 0.11, 1.0 / 90, 0.02};
    wm::FixedStepper stepper;
    long frame = 0;
    game.step(game.frameSeconds());
    if (watch.see(++frame)) return watch.ending;
    for (std::size_t draw = 0; frame < kLimit; ++draw) {
        const int steps = stepper.advance(draws[draw % draws.size()], game.frameSeconds());
        for (int i = 0; i < steps; ++i) {
            game.step(game.frameSeconds());
            if (watch.see(++frame)) return watch.ending;
        }
    }
    return watch.ending;
}

TEST(FixedStepping, TheDesktopEndsLevelOneOnTheSimulatorsFrameWithItsNumbers) {
    const Ending sim = playInTheSimulator();
    const Ending desktop = playOnTheDesktop();
    wm::audio_output::setClipFolders({});
    ASSERT_GT(sim.frame, 0) << "the simulator's duel ended";
    EXPECT_EQ(desktop, sim);
}

} // namespace
} // namespace wendmoor::desktop
