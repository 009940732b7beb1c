/*
 * Opens the settings record on a data folder and checks its defaults, its events, the exact JSON
 * it writes and its recovery from damaged files. A new file holds only an empty object, and the
 * first setter fills in every field. Temporary or second PlayerSettingData objects are used to
 * prove that a value came from disk. Recovery runs over a table of damaged files, with the state
 * of the sound switch telling which source was used.
 */
#include "data/PlayerSettingData.h"

#include "data/DataTestFixture.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

constexpr const char* kFile = PlayerSettingData::kFileName;

class PlayerSettingDataTest : public test::DataFolderTest {};

TEST_F(PlayerSettingDataTest, ANewInstallationHasTheDefaultsAndTheFirstSetterWritesEveryField) {
    PlayerSettingData settings;
    EXPECT_EQ(readData(kFile), "{}\n");
    EXPECT_TRUE(settings.SoundState() && settings.MusicState() && settings.ShakeState() &&
                settings.JoyStickState());
    EXPECT_EQ(settings.SoundVolume(), 100.0f);
    EXPECT_EQ(settings.MusicVolume(), 100.0f);
    // Null is stored as 0, as the full text below shows, and Middle as 2.
    EXPECT_EQ(settings.QualityLevel(), DeviceQualityLevel::Null);

    settings.ShakeState(false);
    EXPECT_EQ(readData(kFile), "{\"SoundOn\":true,\"MusicOn\":true,\"ShakeOn\":false,\"JoyStickOn\":true,"
                               "\"SoundVolume\":100.0,\"MusicVolume\":100.0,\"QualityLevel\":0}\n");
}

TEST_F(PlayerSettingDataTest, SwitchesRaiseTheirEventsBeforeSavingAndReadBack) {
    PlayerSettingData settings;
    std::vector<std::string> seen;
    settings.SoundStateChange.add(
        [&](bool on) { seen.push_back(fmt::format("sound {} saved={}", on, readData(kFile) != "{}\n")); });
    settings.JoyStickStateChange.add([&](bool on) { seen.push_back(fmt::format("joystick {}", on)); });
    settings.SoundState(false);
    settings.JoyStickState(false);
    // 0.25 is exact in a float, so the reread value can be compared without a tolerance.
    settings.SoundVolume(0.25f);
    settings.QualityLevel(DeviceQualityLevel::Middle);
    EXPECT_EQ(seen, (std::vector<std::string>{"sound false saved=false", "joystick false"}));

    PlayerSettingData reread;
    EXPECT_FALSE(reread.SoundState());
    EXPECT_FALSE(reread.JoyStickState());
    EXPECT_EQ(reread.SoundVolume(), 0.25f);
    EXPECT_EQ(reread.QualityLevel(), DeviceQualityLevel::Middle);
}

TEST_F(PlayerSettingDataTest, AStoredQualityLevelOfTwoReadsAsMiddle) {
    // A file may hold just some of the fields; here it has one.
    writeData(kFile, "{\"QualityLevel\":2}\n");
    EXPECT_EQ(PlayerSettingData().QualityLevel(), DeviceQualityLevel::Middle);
}

// One damaged file, its backup if there is one, and the sound switch expected after opening.
struct DamagedCase {
    const char* name;
    const char* file;
    const char* backup; // nullptr: no backup
    bool soundOn;       // after opening
};

// The good backup says the sound is off, so reading false proves it was used.
const DamagedCase kDamagedCases[] = {
    {"truncated mid-write", "{\"SoundOn\":false,\"MusicOn\":tr", "{\"SoundOn\":false}\n", false},
    {"garbage", "\x7f\x45\x4c\x46 garbage", "{\"SoundOn\":false}\n", false},
    {"empty", "", "{\"SoundOn\":false}\n", false},
    {"not an object", "[true]\n", "{\"SoundOn\":false}\n", false},
    {"garbage and no backup", "garbage", nullptr, true},
    {"garbage and a damaged backup", "garbage", "also garbage", true},
};

TEST_F(PlayerSettingDataTest, ADamagedFileIsKeptAsideAndTheLastGoodCopyOrTheDefaultsAreUsed) {
    for (const DamagedCase& c : kDamagedCases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's files, including the copy it set aside, which would otherwise
        // be counted again below.
        for (const std::string& f : dataFiles())
            std::filesystem::remove(dataFile(f));
        writeData(kFile, c.file);
        if (c.backup) writeData(std::string(kFile) + ".bak", c.backup);

        wm::LogCapture log;
        PlayerSettingData settings;
        EXPECT_EQ(settings.SoundState(), c.soundOn);
        EXPECT_TRUE(log.hasErrors());

        // The damaged text is kept, never overwritten.
        int aside = 0;
        for (const std::string& f : dataFiles()) {
            // Only the start of the name is compared, as the ending after ".bad-" is left open.
            if (f.rfind(std::string(kFile) + ".bad-", 0) == 0) {
                ++aside;
                EXPECT_EQ(readData(f), c.file);
            }
        }
        EXPECT_EQ(aside, 1);
        // The file in place is readable again: the backup's text, or an empty object.
        EXPECT_EQ(readData(kFile), c.soundOn ? "{}\n" : "{\"SoundOn\":false}\n");
        // The recovered record must still accept a save: false differs from the default, so
        // reading it back proves the write.
        settings.MusicState(false);
        EXPECT_FALSE(PlayerSettingData().MusicState());
    }
}

} // namespace
} // namespace wendmoor
