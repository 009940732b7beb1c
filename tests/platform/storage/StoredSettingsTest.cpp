/*
 * Checks that settings are saved to a JSON file as they are set, follow the data folder when it
 * changes, and start again from empty when the file cannot be parsed. The settings are one shared
 * instance, so tests call reload to make it read the file again. A separate test covers how the
 * default data folder is derived from the environment.
 */
#include "platform/storage/StoredSettings.h"

#include "data/DataTestFixture.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace wm {
namespace {

using wendmoor::test::DataFolderTest;

class StoredSettingsTest : public DataFolderTest {};

TEST_F(StoredSettingsTest, ValuesAreWrittenAtOnceAndReadBack) {
    StoredSettings& settings = StoredSettings::instance();
    EXPECT_FALSE(settings.hasKey("KeyString"));
    EXPECT_EQ(settings.getString("KeyString", "fallback"), "fallback");
    settings.setString("KeyString", "abcdefgh");
    settings.setString("DataPath", "/x/y");
    // Keys are written in sorted order: DataPath comes first although it was set second.
    EXPECT_EQ(readData(StoredSettings::kFileName), "{\"DataPath\":\"/x/y\",\"KeyString\":\"abcdefgh\"}\n");

    // Reloading drops the values in memory, so what is read next must come from the file.
    settings.reload();
    EXPECT_EQ(settings.getString("KeyString"), "abcdefgh");
    settings.deleteKey("KeyString");
    settings.reload();
    EXPECT_FALSE(settings.hasKey("KeyString"));
    EXPECT_TRUE(settings.hasKey("DataPath"));
}

TEST_F(StoredSettingsTest, FollowsAChangeOfTheDataFolder) {
    StoredSettings::instance().setString("k", "first folder");
    const auto other = dataDir() / "other";
    std::filesystem::create_directories(other);
    setDataDir(other);
    EXPECT_FALSE(StoredSettings::instance().hasKey("k"));
    setDataDir(dataDir());
    EXPECT_EQ(StoredSettings::instance().getString("k"), "first folder");
}

TEST_F(StoredSettingsTest, AnUnreadableFileIsMovedAsideAndTheSettingsStartEmpty) {
    // An empty file, plain text, valid JSON that is not an object, and an object cut short must
    // all be treated alike.
    for (const char* text : {"", "not json", "[1,2]", "{\"KeyString\":"}) {
        SCOPED_TRACE(text);
        writeData(StoredSettings::kFileName, text);
        LogCapture log;
        StoredSettings::instance().reload();
        EXPECT_FALSE(StoredSettings::instance().hasKey("KeyString"));
        EXPECT_TRUE(log.contains("stored settings unreadable"));
        EXPECT_FALSE(std::filesystem::exists(dataFile(StoredSettings::kFileName)));
        // The new file holds just this key, so nothing of the bad text is carried over.
        StoredSettings::instance().setString("KeyString", "12345678");
        EXPECT_EQ(readData(StoredSettings::kFileName), "{\"KeyString\":\"12345678\"}\n");
    }
}

struct FolderCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DataFolder, DefaultFollowsTheEnvironment) {
    // The values are copied into strings because setenv may invalidate the pointers that getenv
    // returned. A null result becomes an empty string, since a string cannot be built from null.
    const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // An absolute XDG_DATA_HOME wins, otherwise the folder is derived from HOME, and with neither
    // set the result is an empty path.
    const FolderCase cases[] = {
        {"/xdg", "/home/a", "/xdg/wendmoor"},
        {"", "/home/a", "/home/a/.local/share/wendmoor"},
        {"relative/xdg", "/home/a", "/home/a/.local/share/wendmoor"}, // relative values are ignored
        {"", "", ""},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.expected);
        ::setenv("XDG_DATA_HOME", c.xdg, 1);
        ::setenv("HOME", c.home, 1);
        // EXPECT does not leave the test on failure, so the lines that put the environment back
        // still run.
        EXPECT_EQ(DataFolder::machineDefault(), std::filesystem::path(c.expected));
    }
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);

    // An override takes precedence over the environment until it is cleared.
    setDataDir("/tmp/override");
    EXPECT_EQ(dataDir(), std::filesystem::path("/tmp/override"));
    DataFolder::clearOverride();
    EXPECT_EQ(dataDir(), DataFolder::machineDefault());
}

} // namespace
} // namespace wm
