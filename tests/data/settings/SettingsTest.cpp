/*
 * Checks how the build settings, the duel tuning and the device quality level are loaded,
 * defaulted, kept and announced. The two settings singletons read their asset on first use and
 * hold it until Release, so the fixture drops both around each test, and a test installs its
 * content before it touches Instance. The device test writes a made-up device into the shared
 * SystemInfo and asks for its level. The last test goes through the stored player record, where
 * Init leaves a level alone once it is set.
 */
#include "data/BuildSetting.h"
#include "data/DataTestFixture.h"
#include "data/DeviceQualitySetting.h"
#include "data/GameConfigData.h"
#include "data/PlayerSettingData.h"
#include "platform/log/Log.h"
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

class SettingsTest : public test::DataFolderTest {
protected:
    // The releases make a test's first Instance call read that test's content instead of an asset
    // kept by an earlier one.
    void SetUp() override {
        DataFolderTest::SetUp();
        BuildSetting::Release();
        GameConfigData::Release();
    }
    // Drops what the test loaded or switched, such as adEnable, before the base fixture is torn
    // down, so that the next test does not meet it.
    void TearDown() override {
        BuildSetting::Release();
        GameConfigData::Release();
        DataFolderTest::TearDown();
    }
};

// Comparing JSON texts covers each field that is written out, without naming them here.
TEST_F(SettingsTest, TheShippedBuildSettingHoldsTheDefaultsAndTheTuningOnlyItsDuelNumbersAuthored) {
    const BuildSetting& build = BuildSetting::Instance();
    const BuildSetting fresh;
    EXPECT_EQ(wm::json::toJsonText(build), wm::json::toJsonText(fresh));
    EXPECT_EQ(build.adChannel, AdChannelsType::VIVO);
    EXPECT_TRUE(build.adEnable);
    // The duel's health and damage are balanced in content; movement keeps the defaults.
    GameConfigData config = GameConfigData::Instance();
    EXPECT_GT(config.playerOriMaxHp, 0);
    EXPECT_GT(config.enemyOriMaxHp, 0);
    EXPECT_GT(config.playerOriAttackNum, 0);
    EXPECT_GT(config.enemyOriAttackNum, 0);
    // The four duel numbers are set back in the local copy, so the comparison below fails only on
    // some other written field. The kept instance stays as it was loaded.
    const GameConfigData defaults;
    config.playerOriMaxHp = defaults.playerOriMaxHp;
    config.enemyOriMaxHp = defaults.enemyOriMaxHp;
    config.playerOriAttackNum = defaults.playerOriAttackNum;
    config.enemyOriAttackNum = defaults.enemyOriAttackNum;
    EXPECT_EQ(wm::json::toJsonText(config), wm::json::toJsonText(defaults));
}

TEST_F(SettingsTest, AssetsAreReadOnceAndAgainAfterRelease) {
    useContent({{"Config/BuildSetting.json", R"({"AllUnlock": true, "adChannel": 4})"},
                {"Config/GameConfigData.json", R"({"playerOriMaxHp": 150, "_Moveturn": 7.5})"}});
    EXPECT_TRUE(BuildSetting::Instance().AllUnlock);
    EXPECT_EQ(BuildSetting::Instance().adChannel, AdChannelsType::XIAOMI);
    EXPECT_FALSE(BuildSetting::Instance().ISPick) << "fields the asset lacks keep their defaults";
    EXPECT_EQ(GameConfigData::Instance().playerOriMaxHp, 150);
    EXPECT_FLOAT_EQ(GameConfigData::Instance()._Moveturn, 7.5f);
    BuildSetting::Instance().adEnable = false; // a host switch lasts while the asset is kept
    EXPECT_FALSE(BuildSetting::Instance().adEnable);
    // The asset has no adEnable entry, so reading it again brings back the default true in place
    // of the switched value.
    BuildSetting::Release();
    EXPECT_TRUE(BuildSetting::Instance().adEnable);
}

TEST_F(SettingsTest, AMissingOrBrokenAssetGivesTheDefaultsAndIsLogged) {
    // BuildSetting.json is left out to give the missing case, while the tuning holds text where an
    // integer belongs.
    useContent({{"Config/GameConfigData.json", R"({"playerOriMaxHp": "many"})"}});
    // Capturing has to start before the first Instance call, because that call reads the asset and
    // logs the failure.
    wm::LogCapture log;
    EXPECT_FALSE(BuildSetting::Instance().AllUnlock);
    EXPECT_TRUE(log.contains("Config/BuildSetting load fail"));
    EXPECT_EQ(GameConfigData::Instance().playerOriMaxHp, 100);
    EXPECT_TRUE(log.contains("Config/GameConfigData: playerOriMaxHp: expected an integer"));
}

TEST_F(SettingsTest, TheHostNotificationsRaiseTheirEvents) {
    BuildSetting& build = BuildSetting::Instance();
    build.EventChange(); // no subscribers: nothing happens
    std::vector<bool> shown;
    int channelChanges = 0;
    build.IsShowCopyrightEvent.add([&](bool on) { shown.push_back(on); });
    build.adChannelEvent.add([&] { ++channelChanges; });
    build.showCompanyInfo = true;
    // The event carries the current showCompanyInfo, so the flag is set first. One entry is
    // expected in the list, since the earlier call came before the subscription.
    build.EventChange();
    build.AdChannelChange();
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_EQ(channelChanges, 1);
}

struct DeviceCase {
    const char* name;
    const char* version;
    wm::GraphicsInterface api;
    int graphicsMB;
    int memoryMB;
    int processors;
    DeviceQualityLevel expected;
};

// The rows pin both the limits and their order. Vulkan or an ES 2 version text gives Low, however
// much memory there is and whatever the letter case. After that, 1024 MB of memory, 180 MB of
// graphics memory or a single processor gives Middle. The 1025 MB row sits just above the limits
// with 181 MB and 2 processors and is High. The last row would be Middle by its memory, but Vulkan
// is matched first.
const DeviceCase kDevices[] = {
    {"a capable phone", "OpenGL ES 3.2", wm::GraphicsInterface::OpenGLES3, 2048, 4096, 8,
     DeviceQualityLevel::High},
    {"Vulkan with plenty of memory", "Vulkan 1.1", wm::GraphicsInterface::Vulkan, 4096, 8192, 8,
     DeviceQualityLevel::Low},
    {"an ES 2 version text", "OpenGL ES 2.0 build 1.9", wm::GraphicsInterface::OpenGLES3, 2048, 4096, 8,
     DeviceQualityLevel::Low},
    {"the version text in capitals", "OPENGL ES 2.0", wm::GraphicsInterface::OpenGLES3, 2048, 4096, 8,
     DeviceQualityLevel::Low},
    {"memory exactly 1024 MB", "OpenGL ES 3.0", wm::GraphicsInterface::OpenGLES3, 512, 1024, 2,
     DeviceQualityLevel::Middle},
    {"memory 1025 MB", "OpenGL ES 3.0", wm::GraphicsInterface::OpenGLES3, 181, 1025, 2,
     DeviceQualityLevel::High},
    {"graphics memory exactly 180 MB", "OpenGL ES 3.0", wm::GraphicsInterface::OpenGLES3, 180, 4096, 8,
     DeviceQualityLevel::Middle},
    {"one processor", "OpenGL ES 3.0", wm::GraphicsInterface::OpenGLES3, 2048, 4096, 1,
     DeviceQualityLevel::Middle},
    {"low memory on Vulkan", "Vulkan", wm::GraphicsInterface::Vulkan, 100, 512, 1, DeviceQualityLevel::Low},
};

TEST_F(SettingsTest, DevicesAreClassifiedFirstMatchWins) {
    for (const DeviceCase& c : kDevices) {
        SCOPED_TRACE(c.name);
        wm::SystemInfo& info = wm::SystemInfo::current();
        // The five properties are written on each pass, so no value of the previous device carries
        // over.
        info.graphicsDeviceVersion = c.version;
        info.graphicsInterface = c.api;
        info.graphicsMemoryMB = c.graphicsMB;
        info.systemMemoryMB = c.memoryMB;
        info.processorCount = c.processors;
        DeviceQualitySetting quality;
        EXPECT_EQ(quality.GetQualityLevel(), c.expected);
        EXPECT_EQ(quality.curDeviceQualityLevel, c.expected);
        EXPECT_EQ(quality.IsLowQuality(), c.expected == DeviceQualityLevel::Low);
        EXPECT_EQ(quality.IsHighQuality(), c.expected == DeviceQualityLevel::High);
    }
}

TEST_F(SettingsTest, TheClassificationIsStoredOnceAndNeverRecomputed) {
    writeData(PlayerSettingData::kFileName, "{\"QualityLevel\":2}\n");
    PlayerSettingData::Instance().Reload(); // the record may have been opened by an earlier test
    DeviceQualitySetting& quality = DeviceQualitySetting::Instance();
    // Level 2 is Middle and already set, so Init neither classifies nor writes the file.
    quality.Init();
    EXPECT_EQ(PlayerSettingData::Instance().QualityLevel(), DeviceQualityLevel::Middle);
    EXPECT_EQ(readData(PlayerSettingData::kFileName), "{\"QualityLevel\":2}\n") << "nothing saved";

    // Null counts as not yet classified. The next Init therefore looks at the device, finds Vulkan
    // and saves Low, which is written as 1.
    PlayerSettingData::Instance().settingData.QualityLevel = DeviceQualityLevel::Null;
    wm::SystemInfo::current().graphicsInterface = wm::GraphicsInterface::Vulkan;
    quality.Init();
    EXPECT_EQ(PlayerSettingData::Instance().QualityLevel(), DeviceQualityLevel::Low);
    EXPECT_NE(readData(PlayerSettingData::kFileName).find("\"QualityLevel\":1"), std::string::npos);
    wm::SystemInfo::current().graphicsInterface = wm::GraphicsInterface::OpenGLES3;
    quality.Init();
    EXPECT_EQ(PlayerSettingData::Instance().QualityLevel(), DeviceQualityLevel::Low);
}

} // namespace
} // namespace wendmoor
