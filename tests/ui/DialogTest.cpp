/*
 * Opens the settings and chest dialogs through the panel manager, presses their switches and
 * buttons and checks what the rest of the game notices. An open dialog must pause the stage and
 * stop player input, and closing it must undo both. Panels are loaded first, then shown, and run()
 * gives their animations time to finish before positions and visibility are read. Results are read
 * from the stage's messages, the stored settings, the files on disk and the calls made to the
 * host.
 */
#include "platform/storage/Files.h"
#include "platform/ui/Toggle.h"
#include "ui/ScreenFixture.h"
#include "ui/panels/ChestUIPanel.h"
#include "ui/panels/GameSettingPanel.h"

#include <gmock/gmock.h>

namespace wendmoor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Dialogs : public ScreenFixture {
protected:
    GameSettingPanel& openSettings() {
        GameSettingPanel& panel = load<GameSettingPanel>(PanelType::GameSettingPanel);
        mgr->ShowPanel(PanelType::GameSettingPanel);
        return panel;
    }
    // The knob slides along x between kKnobOnX for on and its negative for off, so this one
    // coordinate tells which state is displayed.
    static float knobX(const wm::Ref<wm::SceneObject>& knob) { return knob->transform().localPosition().x; }
};

TEST_F(Dialogs, SettingsOpenedWithSoundStoredOffFlipTheSwitchAndHoldTheGame) {
    // Stored before the panel opens, because opening is what brings the switch into line with the
    // setting.
    PlayerSettingData::Instance().SoundState(false);
    GameSettingPanel& panel = openSettings();
    run(0.5f);
    EXPECT_FALSE(panel.soundToggle->isOn());
    EXPECT_FLOAT_EQ(knobX(panel.soundSwitchGO), -GameSettingPanel::kKnobOnX);
    EXPECT_TRUE(panel.shakeToggle->isOn()) << "vibration is stored on, as the switch shows";
    EXPECT_FLOAT_EQ(knobX(panel.shakeSwitchGO), GameSettingPanel::kKnobOnX);
    EXPECT_FALSE(PlayerSettingData::Instance().SoundState()) << "the flip stores what was stored";
    EXPECT_THAT(stage.take(), ElementsAre("GamePause"));
    EXPECT_TRUE(PlayerInput::Instance().IsStop);
}

TEST_F(Dialogs, EachSwitchStoresItsStateAtOnceAndSlidesItsKnob) {
    GameSettingPanel& panel = openSettings();
    run(0.5f);
    panel.shakeToggle->setIsOn(false);
    run(0.3f);
    EXPECT_FALSE(PlayerSettingData::Instance().ShakeState());
    EXPECT_FLOAT_EQ(knobX(panel.shakeSwitchGO), -GameSettingPanel::kKnobOnX);
    panel.soundToggle->setIsOn(false);
    run(0.3f);
    EXPECT_FALSE(PlayerSettingData::Instance().SoundState());
    EXPECT_FLOAT_EQ(knobX(panel.soundSwitchGO), -GameSettingPanel::kKnobOnX);
    // Reading the settings back from disk drops the values held in memory, so the checks below
    // prove the write.
    PlayerSettingData::Instance().Reload();
    EXPECT_FALSE(PlayerSettingData::Instance().SoundState()) << "written to the record file";
    EXPECT_FALSE(PlayerSettingData::Instance().ShakeState());
}

TEST_F(Dialogs, ClosingTheSettingsResumesTheGameAndSavesTheProgressEvenUnchanged) {
    GameSettingPanel& panel = openSettings();
    run(0.5f);
    // Empties the list of stage messages, so the pause from opening does not mix with the resume
    // expected after closing.
    stage.take();
    // The record is deleted while the dialog is open. If it exists afterwards, closing wrote it,
    // although no setting was touched.
    fs::remove(dataFile(PlayerData::kFileName));
    press(panel.closeBtnGO);
    run(0.5f);
    EXPECT_FALSE(shown(&panel.object()));
    EXPECT_THAT(stage.take(), ElementsAre("GameResume"));
    EXPECT_FALSE(PlayerInput::Instance().IsStop);
    EXPECT_TRUE(fs::exists(dataFile(PlayerData::kFileName))) << "the progress record was saved";
    EXPECT_TRUE(mgr->panelStack().empty()) << "closed through the panel stack";
}

// One answer to the chest: which button is pressed, whether extra power is granted, and the
// closeAd calls expected, each written as its two arguments joined by a space.
struct ChestCase {
    const char* name;
    bool accept;
    bool extraPower;
    std::vector<std::string> closed;
};

// Combines the screen fixture with the parameter interface, which TEST_P needs to supply
// GetParam().
class ChestChoice : public Dialogs, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(ChestChoice, TheChestHoldsTheGameUntilAnsweredAndOnlyAcceptingGivesPower) {
    const ChestCase& c = GetParam();
    ChestUIPanel& panel = load<ChestUIPanel>(PanelType::ChestUIPanel);
    mgr->ShowPanel(PanelType::ChestUIPanel);
    run(0.5f);
    EXPECT_THAT(advertsShown(), ElementsAre("OpenChest"));
    EXPECT_THAT(stage.take(), ElementsAre("GamePause"));
    EXPECT_TRUE(PlayerInput::Instance().IsStop);

    // Forgets the host calls made while the dialog opened, so that what is collected below results
    // from the answer.
    host->clearCalls();
    press(c.accept ? panel.okBtnGO : panel.cancelBtnGO);
    run(0.5f);
    EXPECT_FALSE(shown(&panel.object()));
    EXPECT_THAT(stage.take(), ElementsAre("GameResume"));
    EXPECT_FALSE(PlayerInput::Instance().IsStop);
    EXPECT_EQ(GameDataMgr::Instance().GetAdditionalPower, c.extraPower);
    std::vector<std::string> closed;
    for (const auto& call : host->callsNamed("closeAd"))
        closed.push_back(call.args.at(0) + " " + call.args.at(1));
    // Comparing whole lists also covers declining, where no closeAd call at all may be made.
    EXPECT_EQ(closed, c.closed);
}

INSTANTIATE_TEST_SUITE_P(Answers, ChestChoice,
                         ::testing::Values(ChestCase{"Accepted", true, true, {"NativeAD_M_End OpenChest"}},
                                           ChestCase{"Declined", false, false, {}}),
                         [](const ::testing::TestParamInfo<ChestCase>& p) {
                             // Becomes part of the test's name, so it may hold only letters,
                             // digits and underscores and must differ between cases.
                             return std::string(p.param.name);
                         });

} // namespace
} // namespace wendmoor::test
