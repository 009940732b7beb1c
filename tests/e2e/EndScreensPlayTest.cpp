// End-to-end: the screens that end an attempt and the settings dialog, played by the simulator's
// bots on their real buttons, with the recording host answering every advert the way --ads says.
// What each screen paid is read from the attempt's line and from the saved record.

#include "SimSession.h"
#include "audio/AudioMgr.h"
#include "data/DataTestFixture.h"
#include "data/PlayerSettingData.h"
#include "e2e/SimRun.h"
#include "platform/audio/AudioOutput.h"
#include "platform/scene/SceneObject.h"
#include "ui/BasePanel.h"
#include "ui/UIMgr.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using wendmoor::test::runSim;
using wendmoor::test::SimRun;

long countOf(const nlohmann::json& attempt, const char* key, const std::string& item) {
    const auto list = attempt.value(key, std::vector<std::string>{});
    return std::count(list.begin(), list.end(), item);
}

int savedJewels(const fs::path& data) {
    std::ifstream file(data / "PlayerData");
    const nlohmann::json record = nlohmann::json::parse(file, nullptr, false);
    return record.is_discarded() ? -1 : record["playerInfo"].value("curJewelCount", 0);
}

std::string caseName(std::string text) {
    std::replace(text.begin(), text.end(), '-', '_');
    return text;
}

// -- the win panel --------------------------------------------------------------------------

struct WinCase {
    const char* ads;
    const char* triple;
    /// The bot pressed the triple offer.
    bool asked;
    bool tripled;
};

void PrintTo(const WinCase& c, std::ostream* out) {
    *out << "--ads " << c.ads << " --triple " << c.triple;
}

class WinPayout : public ::testing::TestWithParam<WinCase> {};

// The good bot wins level 1 from a fresh record; whatever the advert answers, the win panel
// comes back to its close button and pays: three times the level's jewels only when the triple
// advert rewarded, and exactly what it paid reaches the saved record.
TEST_P(WinPayout, TheWinPanelPaysTheJewelsTripledOnlyByARewardedAdvert) {
    const WinCase c = GetParam();
    const fs::path data =
        wendmoor::test::freshDataDir("e2e-ends", std::string("win-") + c.ads + "-" + c.triple);
    const SimRun run =
        runSim(data, std::string("--levels 1 --seed 1 --bot good --ads ") + c.ads + " --triple " + c.triple);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 1u) << run.output;
    const nlohmann::json& attempt = run.attempts[0];
    SCOPED_TRACE(attempt.dump());
    ASSERT_EQ(attempt["result"], "win");
    EXPECT_FALSE(attempt.contains("timed_out"));
    const int earned = attempt["jewels"].get<int>();
    ASSERT_GT(earned, 0);

    EXPECT_EQ(countOf(attempt, "events", "ADMultRewardClick"), c.asked ? 1 : 0);
    EXPECT_EQ(countOf(attempt, "ads", "FreeMultReward"), c.asked ? 1 : 0) << "asked for once, not again";
    EXPECT_EQ(attempt["tripled"], c.tripled);
    EXPECT_EQ(attempt["jewels_paid"], c.tripled ? 3 * earned : earned);
    EXPECT_EQ(savedJewels(data), attempt["jewels_paid"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Answers, WinPayout,
                         ::testing::Values(WinCase{"reward", "yes", true, true},
                                           WinCase{"reward", "no", false, false},
                                           WinCase{"fail", "yes", true, false},
                                           WinCase{"decline", "yes", true, false},
                                           // The answer never comes: the close timer still
                                           // brings the close button back.
                                           WinCase{"never", "yes", true, false}),
                         [](const ::testing::TestParamInfo<WinCase>& p) {
                             return std::string(p.param.ads) + "_triple_" + p.param.triple;
                         });

// -- the lose panel after a lost duel ---------------------------------------------------------

struct DuelLossCase {
    const char* ads;
    const char* revive;
    const char* triple;
    bool revived;
    bool tripled;
};

void PrintTo(const DuelLossCase& c, std::ostream* out) {
    *out << "--ads " << c.ads << " --revive " << c.revive << " --triple " << c.triple;
}

class DuelLoss : public ::testing::TestWithParam<DuelLossCase> {};

// The tapper never steers: on level 6 its runner reaches the duel too weak and loses it. A
// rewarded revive brings the hero back with full health against the wounded enemy and the duel
// is won; any other answer, or declining, leads to the consolation (half the jewels, three
// times that for a rewarded triple advert) and the level starts again.
TEST_P(DuelLoss, TheLosePanelRevivesOnlyForARewardedAdvertAndOtherwisePaysTheConsolation) {
    const DuelLossCase c = GetParam();
    const fs::path data = wendmoor::test::freshDataDir("e2e-ends", std::string("duel-") + c.ads + "-revive-" +
                                                                       c.revive + "-triple-" + c.triple);
    const SimRun run = runSim(data, std::string("--levels 2 --seed 1 --bot tapper --start-level 6 --ads ") +
                                        c.ads + " --revive " + c.revive + " --triple " + c.triple);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 2u) << run.output;
    const nlohmann::json& attempt = run.attempts[0];
    SCOPED_TRACE(attempt.dump());
    ASSERT_EQ(attempt["level"], 6);
    ASSERT_EQ(countOf(attempt, "events", "ADRebornShow"), 1)
        << "the duel was lost once and the revive offered";
    EXPECT_FALSE(attempt.contains("timed_out"));
    const bool askedRevive = c.revive == std::string("yes");
    EXPECT_EQ(countOf(attempt, "events", "ADRebornClick"), askedRevive ? 1 : 0);
    EXPECT_EQ(attempt["revived"], c.revived);
    const int earned = attempt["jewels"].get<int>();
    if (c.revived) {
        EXPECT_EQ(attempt["result"], "win");
        EXPECT_EQ(attempt["enemy_hp"], 0);
        EXPECT_GT(attempt["player_hp"].get<int>(), 0);
        EXPECT_EQ(attempt["jewels_paid"], earned) << "the win panel pays, without the triple";
        EXPECT_EQ(run.attempts[1]["level"], 7);
    } else {
        EXPECT_EQ(attempt["result"], "lose");
        EXPECT_EQ(attempt["player_hp"], 0);
        EXPECT_EQ(attempt["tripled"], c.tripled);
        EXPECT_EQ(attempt["jewels_paid"], (c.tripled ? 3 : 1) * (earned / 2));
        EXPECT_EQ(run.attempts[1]["level"], 6) << "the level starts again";
    }
    EXPECT_EQ(savedJewels(data),
              attempt["jewels_paid"].get<int>() + run.attempts[1]["jewels_paid"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Answers, DuelLoss,
                         ::testing::Values(DuelLossCase{"reward", "yes", "no", true, false},
                                           DuelLossCase{"fail", "yes", "no", false, false},
                                           DuelLossCase{"decline", "yes", "no", false, false},
                                           // The revive advert never answers: the bot gives up
                                           // waiting and declines; the panel still takes it.
                                           DuelLossCase{"never", "yes", "no", false, false},
                                           DuelLossCase{"reward", "no", "no", false, false},
                                           DuelLossCase{"reward", "no", "yes", false, true},
                                           DuelLossCase{"fail", "no", "yes", false, false},
                                           DuelLossCase{"never", "no", "yes", false, false}),
                         [](const ::testing::TestParamInfo<DuelLossCase>& p) {
                             return std::string(p.param.ads) + "_revive_" + p.param.revive + "_triple_" +
                                    p.param.triple;
                         });

// A revive that paid is taken once in an attempt: the idle bot, which never strikes, loses the
// duel again after it and then declines, so the attempt ends instead of reviving on and on.
TEST(DuelLossRevivedOnce, TheSecondLossOfTheAttemptIsDeclined) {
    const fs::path data = wendmoor::test::freshDataDir("e2e-ends", "revive-once");
    const SimRun run = runSim(data, "--levels 1 --seed 1 --bot idle --ads reward --revive yes --triple no");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 1u) << run.output;
    const nlohmann::json& attempt = run.attempts[0];
    SCOPED_TRACE(attempt.dump());
    EXPECT_FALSE(attempt.contains("timed_out"));
    EXPECT_EQ(attempt["result"], "lose");
    EXPECT_EQ(attempt["revived"], true);
    EXPECT_EQ(countOf(attempt, "ads", "FreeReborn"), 1);
    EXPECT_EQ(countOf(attempt, "events", "ADRebornShow"), 2) << "the offer came twice, taken once";
    EXPECT_EQ(attempt["jewels_paid"], attempt["jewels"].get<int>() / 2);
}

// -- the lose panel after a lost run ----------------------------------------------------------

class RunLoss : public ::testing::TestWithParam<const char*> {};

// The idle bot drops into the obstacle level's first hole: the run-lose content offers only the
// restart, which pays nothing and starts the same level again, whatever adverts answer.
TEST_P(RunLoss, TheRestartButtonStartsTheLevelAgainAndPaysNothing) {
    const std::string ads = GetParam();
    const fs::path data = wendmoor::test::freshDataDir("e2e-ends", "run-loss-" + ads);
    const SimRun run =
        runSim(data, "--levels 2 --seed 1 --bot idle --template Test_Obstacles --revive yes --ads " + ads);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 2u) << run.output;
    for (const nlohmann::json& attempt : run.attempts) {
        SCOPED_TRACE(attempt.dump());
        EXPECT_EQ(attempt["level"], 1);
        EXPECT_EQ(attempt["result"], "lose");
        EXPECT_EQ(attempt["ceiling"], 0) << "lost before the finish line";
        EXPECT_EQ(countOf(attempt, "ads", "GameRunLosePanel"), 1);
        EXPECT_EQ(countOf(attempt, "events", "ADRebornShow"), 0) << "no revive after a run loss";
        EXPECT_EQ(attempt["jewels_paid"], 0);
    }
    EXPECT_EQ(savedJewels(data), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, RunLoss, ::testing::Values("reward", "never"));

// -- the settings dialog ----------------------------------------------------------------------

TEST(SettingsOption, AVisitTheBotCannotMakeIsACommandLineError) {
    const fs::path data = wendmoor::test::freshDataDir("e2e-ends", "settings-option");
    EXPECT_NE(runSim(data, "--levels 1 --settings loud").exitCode, 0);
    EXPECT_NE(runSim(data, "--levels 1 --settings").exitCode, 0);
}

struct SettingsCase {
    const char* visit;
    bool storedSound;
    bool sound;
    bool vibration;
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << "--settings " << c.visit << " with sound stored " << (c.storedSound ? "on" : "off");
}

class SettingsPlay : public wendmoor::test::DataFolderTest,
                     public ::testing::WithParamInterface<SettingsCase> {
protected:
    // The synthesised sounds, so that what the game plays is counted.
    void SetUp() override {
        DataFolderTest::SetUp();
        wm::audio_output::setClipFolders({WM_BINARY_DIR "/content-gen"});
    }
    void TearDown() override {
        wm::audio_output::setClipFolders({});
        DataFolderTest::TearDown();
    }
};

// The bot opens the settings from the home panel's button on level 3 (the first with the
// home panel's side buttons), taps the switch it wants changed and closes the dialog. The
// switch is in the saved settings at once; the audio's category volumes follow the sound
// switch, and with sound off no sound starts for the rest of the attempt.
TEST_P(SettingsPlay, TheSwitchTappedInTheDialogIsStoredAndTheVolumesFollow) {
    const SettingsCase c = GetParam();
    writeData("PlayerData", R"({"playerInfo": {"curLv": 3}})");
    writeData("PlayerSettingData", std::string(R"({"SoundOn": )") + (c.storedSound ? "true" : "false") + "}");
    wendmoor::PlayerSettingData::Instance().Reload();
    wendmoor::sim::PlayConfig config;
    config.choices.settings = wendmoor::sim::SettingsVisit::None;
    ASSERT_TRUE(wendmoor::sim::parseSettingsVisit(c.visit, config.choices.settings));
    config.choices.chest = config.choices.triple = wendmoor::sim::BotChoice::No;
    wendmoor::sim::SimSession session(config);

    bool dialogSeen = false;
    bool dialogClosed = false;
    int soundsAtClose = -1;
    wendmoor::sim::FrameHooks hooks;
    hooks.ran = [&](long) {
        wendmoor::UIMgr* ui = wendmoor::UIMgr::Instance;
        const wendmoor::BasePanel* dialog = ui ? ui->panel(wendmoor::PanelType::GameSettingPanel) : nullptr;
        const bool up = dialog && dialog->object().activeInHierarchy();
        dialogSeen |= up;
        if (dialogSeen && !up && !dialogClosed) {
            dialogClosed = true;
            soundsAtClose = wendmoor::AudioMgr::Instance().soundsRequested();
        }
    };
    session.setHooks(hooks);
    ASSERT_TRUE(session.boot());
    const auto reports = session.play();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].won) << "the run goes on after the dialog";
    ASSERT_TRUE(dialogClosed) << "the bot opened and closed the settings dialog";
    EXPECT_EQ(reports[0].panels.front(), "GameUIPanel");
    EXPECT_EQ(std::count(reports[0].panels.begin(), reports[0].panels.end(), "GameSettingPanel"), 1);

    const nlohmann::json stored = nlohmann::json::parse(readData("PlayerSettingData"), nullptr, false);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(stored["SoundOn"], c.sound);
    EXPECT_EQ(stored["ShakeOn"], c.vibration);

    wendmoor::AudioMgr& audio = wendmoor::AudioMgr::Instance();
    const float volume = c.sound ? wendmoor::AudioMgr::kVolumeOn : wendmoor::AudioMgr::kVolumeOff;
    EXPECT_FLOAT_EQ(audio.SoundVolume(), volume);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), volume);
    if (c.sound)
        EXPECT_GT(audio.soundsRequested(), soundsAtClose) << "the run's sounds play";
    else
        EXPECT_EQ(audio.soundsRequested(), soundsAtClose) << "silent from the switch on";
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsPlay,
                         ::testing::Values(SettingsCase{"sound-off", true, false, true},
                                           SettingsCase{"sound-on", false, true, true},
                                           SettingsCase{"vibration-off", true, true, false},
                                           // Already as wanted: opened and closed untouched.
                                           SettingsCase{"sound-off", false, false, true}),
                         [](const ::testing::TestParamInfo<SettingsCase>& p) {
                             return caseName(p.param.visit) +
                                    (p.param.storedSound ? "_from_on" : "_from_off");
                         });

} // namespace
