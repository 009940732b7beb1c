/*
 * Drives the audio manager through its public calls and reads the result from a silent backend,
 * which records play events and the voices with their gains. A request passes from the manager to
 * its audio object and on to the installed backend, where the tests look it up by clip name. The
 * sound switch in the player settings, the content root and the installed backend are shared by
 * the whole process, so the fixture sets them before a test touches the manager. Playback time
 * advances with engine frames, so no test waits for real sound.
 */
#include "audio/AudioMgr.h"

#include "data/DataTestFixture.h"
#include "data/PlayerSettingData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

#include <fstream>
#include <gtest/gtest.h>

namespace wendmoor {
namespace {

using Kind = wm::SilentAudioBackend::Event::Kind;

/// A running engine, the shipped container, the built clips and a fresh silent backend.
class AudioMgrTest : public test::DataFolderTest {
protected:
    // An earlier test may have left the switch off or another content root in place, so both are
    // set again here. The engine is made current because AudioMgr::Instance() takes no engine and
    // lives in the current one.
    void SetUp() override {
        DataFolderTest::SetUp();
        PlayerSettingData::Instance().SoundState(true);
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content"));
        wm::audio_output::setClipFolders({WM_BINARY_DIR "/content-gen"});
        wm::audio_output::install(backend);
        engine.makeCurrent();
    }
    // The backend is uninstalled while the fixture still exists, so the next test does not inherit
    // its voices and events.
    void TearDown() override {
        PlayerSettingData::Instance().SoundState(true);
        wm::audio_output::install(nullptr);
        DataFolderTest::TearDown();
    }

    AudioMgr& mgr() { return AudioMgr::Instance(); }
    int audible(std::string_view item) const { return backend->audibleCount(fmt::format("Audio/{}", item)); }
    // Counts starts, including those of sounds that have since ended or been stopped, whereas
    // audible() counts what can be heard now. A comparison adds 1 for a match and 0 otherwise.
    int plays(std::string_view item) const {
        int n = 0;
        for (const auto& e : backend->events())
            n += e.kind == Kind::Play && e.clipName == fmt::format("Audio/{}", item);
        return n;
    }

    // Declared before the engine, so it is destroyed after it: members go in reverse order.
    std::shared_ptr<wm::SilentAudioBackend> backend = std::make_shared<wm::SilentAudioBackend>();
    wm::Engine engine;
};

TEST_F(AudioMgrTest, InstanceIsOnePersistentContainerObject) {
    // The capture must exist before the first mgr() call, since that call creates the manager and
    // loads the container.
    wm::LogCapture capture;
    AudioMgr& first = mgr();
    EXPECT_EQ(&mgr(), &first);
    ASSERT_NE(AudioMgr::AudioPool(), nullptr);
    EXPECT_EQ(AudioMgr::AudioPool()->name(), "AudioContainer");
    EXPECT_EQ(AudioMgr::AudioPool()->scene(), &engine.persistentScene());
    EXPECT_EQ(AudioMgr::AudioPool()->getComponent<AudioMgr>(), &first);
    EXPECT_FALSE(capture.hasErrors()) << "the shipped container loads cleanly";

    engine.registerScene("Other", [](wm::Engine&, wm::Scene&) { return true; });
    first.PlayMusic(MusicName::bg_music);
    engine.loadScene("Other");
    engine.frame(1 / 30.0f);
    EXPECT_EQ(&mgr(), &first) << "it survives scene loads";
    EXPECT_EQ(audible("bg_music"), 1) << "and so does the music";
}

TEST_F(AudioMgrTest, TheSoundSwitchSetsBothCategoryVolumes) {
    PlayerSettingData::Instance().SoundState(false);
    mgr().Init();
    // Switched off means 0.01 and not 0, on a scale where switched on gives 100.
    EXPECT_FLOAT_EQ(mgr().MusicVolume(), 0.01f);
    EXPECT_FLOAT_EQ(mgr().SoundVolume(), 0.01f);
    // Music gets a voice even while the switch is off. Turning sound on again therefore only has
    // to raise the volume of a track that is already playing.
    mgr().PlayMusic(MusicName::bg_music);
    const auto* music = backend->find(mgr().audio().musicVoice());
    ASSERT_NE(music, nullptr) << "music is not gated by the switch";
    EXPECT_LT(music->gain, 1e-4f) << "the muted category silences it";

    PlayerSettingData::Instance().SoundState(true);
    mgr().SetVolume();
    EXPECT_FLOAT_EQ(mgr().MusicVolume(), 100);
    EXPECT_FLOAT_EQ(mgr().SoundVolume(), 100);
    EXPECT_GT(backend->find(mgr().audio().musicVoice())->gain, 0.1f) << "the playing track is heard at once";
}

TEST_F(AudioMgrTest, WithTheSwitchOffSoundsAreNotStartedAndNotControlled) {
    // This one starts while the switch is still on. It is the single play counted below and the
    // voice that the pause and stop calls act on.
    mgr().PlaySound(SoundName::Collect);
    PlayerSettingData::Instance().SoundState(false);
    mgr().PlaySound(SoundName::Collect);
    mgr().PlaySoundByName("ButtonClick");
    mgr().PlaySound("Strike", 0.5f);
    EXPECT_EQ(plays("Collect"), 1);
    EXPECT_EQ(plays("ButtonClick"), 0);
    EXPECT_EQ(plays("Strike"), 0);
    mgr().PauseSound();
    mgr().StopSound(SoundName::Collect);
    EXPECT_EQ(audible("Collect"), 1) << "pause and stop of sounds wait for the switch";
    PlayerSettingData::Instance().SoundState(true);
    mgr().PauseSound();
    EXPECT_EQ(audible("Collect"), 0);
    // A paused sound keeps its voice, so it can be resumed; the stop below is what ends it.
    mgr().UnPauseSound();
    EXPECT_EQ(audible("Collect"), 1);
    mgr().StopSoundByName("Collect");
    EXPECT_EQ(audible("Collect"), 0);
}

TEST_F(AudioMgrTest, SoundsPlayByMemberAndByName) {
    wm::LogCapture capture;
    // An empty name is ignored without a log line, unlike an unknown name, which is reported.
    mgr().PlaySoundByName("");
    mgr().StopSoundByName("");
    mgr().PlayMusicByName("");
    EXPECT_TRUE(backend->events().empty());
    EXPECT_TRUE(capture.lines().empty());

    mgr().PlaySoundByName("ButtonClick");
    EXPECT_EQ(audible("ButtonClick"), 1);
    // Names are matched with their case, so this differs from the member ButtonClick.
    mgr().PlaySoundByName("buttonclick");
    mgr().PlayMusicByName("Nope");
    EXPECT_TRUE(capture.contains("\"buttonclick\" is not a SoundName"));
    EXPECT_TRUE(capture.contains("\"Nope\" is not a MusicName"));
    // The one voice belongs to ButtonClick; neither rejected name started anything.
    EXPECT_EQ(backend->voices().size(), 1u);

    mgr().PlaySound(SoundName::Collect);
    mgr().PlaySound(SoundName::Collect);
    EXPECT_EQ(audible("Collect"), 2) << "two pickups in one frame overlap";
    mgr().PlaySound("Strike", 0.5f);
    const auto& strike = backend->voices().back();
    EXPECT_EQ(strike.clipName, "Audio/Strike");
    // The gain is the volume of the call times the item's own volume. An item volume of 0.8 would
    // give 0.5 * 0.8 = 0.4, as the category at 100 does not reduce it.
    EXPECT_FLOAT_EQ(strike.gain, 0.5f * mgr().audio().container().item("Strike")->volume);
}

TEST_F(AudioMgrTest, MusicReplacesMusicAndTheSwitchesReachIt) {
    mgr().PlayMusic(MusicName::bg_music);
    // The id is kept to show that a second request starts a new voice, while the audible count of
    // 1 shows that the old one ended.
    const wm::VoiceId first = mgr().audio().musicVoice();
    mgr().PlayMusicByName("bg_music"); // every level load asks again
    EXPECT_NE(mgr().audio().musicVoice(), first);
    EXPECT_EQ(audible("bg_music"), 1);
    mgr().PlaySound(SoundName::Upgrade);

    mgr().PauseMusic();
    EXPECT_EQ(audible("bg_music"), 0);
    EXPECT_EQ(audible("Upgrade"), 1);
    mgr().UnPauseMusic();
    mgr().PauseAll();
    // Adding both counts tests them together: 0 means both are silent, 2 that both are heard.
    EXPECT_EQ(audible("bg_music") + audible("Upgrade"), 0);
    mgr().UnPauseAll();
    EXPECT_EQ(audible("bg_music") + audible("Upgrade"), 2);
    mgr().StopMusic();
    EXPECT_EQ(audible("bg_music"), 0);
    mgr().PlayMusic(MusicName::bg_music);
    mgr().StopAll();
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioMgrTest, VolumePropertiesSetTheirCategory) {
    mgr().MusicVolume(40);
    mgr().SoundVolume(70);
    EXPECT_FLOAT_EQ(mgr().MusicVolume(), 40);
    EXPECT_FLOAT_EQ(mgr().SoundVolume(), 70);
    EXPECT_FLOAT_EQ(PlayerSettingData::Instance().MusicVolume(), 40) << "the settings record keeps it";
    EXPECT_FLOAT_EQ(PlayerSettingData::Instance().SoundVolume(), 70);
    // Volumes set by hand last only until the switch is applied again, which replaces 40 and 70
    // with 100 each.
    mgr().SetVolume();
    EXPECT_FLOAT_EQ(mgr().MusicVolume(), 100) << "the switch sets both again";
}

TEST_F(AudioMgrTest, OneShotSoundsEndAsTheFramesGoBy) {
    mgr().PlaySound(SoundName::ButtonClick);
    mgr().PlayMusic(MusicName::bg_music);
    EXPECT_TRUE(mgr().audio().isPlaying("ButtonClick"));
    engine.run(15); // half a second
    EXPECT_FALSE(mgr().audio().isPlaying("ButtonClick"));
    EXPECT_TRUE(mgr().audio().isPlaying("bg_music"));
}

TEST_F(AudioMgrTest, AMissingContainerLeavesASilentManager) {
    // A catalog without assets makes this a valid content root, so setting it succeeds and only
    // the container is missing.
    const std::filesystem::path empty = std::filesystem::path(WM_BINARY_DIR) / "audio-test-empty-content";
    std::filesystem::create_directories(empty);
    { std::ofstream(empty / "catalog.json") << R"({ "assets": {} })"; }
    ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(empty));
    wm::LogCapture capture;
    // The first mgr() call of this test comes after the root was swapped, so the manager is
    // created without its container and has to take calls in that state.
    mgr().PlaySound(SoundName::Collect);
    mgr().Init();
    EXPECT_TRUE(capture.contains("Audio/AudioContainer load fail"));
    EXPECT_FLOAT_EQ(mgr().SoundVolume(), 100);
    EXPECT_TRUE(backend->voices().empty());
    // The content root outlives the test, so the shipped one is put back.
    ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content"));
}

} // namespace
} // namespace wendmoor

namespace wendmoor {
namespace {

/// Plays a sound as it is destroyed, as a scene object might when the engine shuts down.
class ClicksOnDestroy : public wm::Component {
public:
    // Runs from inside the engine's destructor, when Instance() can no longer count on a usable
    // engine.
    void onDestroy() override { AudioMgr::Instance().PlaySound(SoundName::ButtonClick); }
};

// No fixture here: the engine lives in the inner block, so its shutdown happens within the test
// and can be checked afterwards.
TEST(AudioMgrShutdown, PlayingWhileTheEngineShutsDownIsHarmless) {
    wm::audio_output::install(nullptr);
    ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content"));
    wm::audio_output::setClipFolders({WM_BINARY_DIR "/content-gen"});
    {
        wm::Engine engine;
        AudioMgr::Instance().PlayMusic(MusicName::bg_music);
        engine.createObject("Button").addComponent<ClicksOnDestroy>();
    }
    // The late Instance() call must not leave an engine current.
    EXPECT_EQ(wm::Engine::current(), nullptr);
}

// SetVolume is not called after the flips: changing the settings record alone must reach the
// manager.
TEST_F(AudioMgrTest, FlippingTheSwitchOnTheSettingsRecordSetsTheVolumesAtOnce) {
    mgr().Init();
    EXPECT_FLOAT_EQ(mgr().SoundVolume(), 100);
    PlayerSettingData::Instance().SoundState(false);
    EXPECT_FLOAT_EQ(mgr().MusicVolume(), 0.01f);
    EXPECT_FLOAT_EQ(mgr().SoundVolume(), 0.01f);
    PlayerSettingData::Instance().SoundState(true);
    EXPECT_FLOAT_EQ(mgr().MusicVolume(), 100);
}

} // namespace
} // namespace wendmoor
