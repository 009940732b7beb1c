/*
 * Opens stores on a data folder, saves through them and compares what InitData returns with the
 * text that lands on disk. The three-argument InitData takes the record name, whether the record
 * has a file, and whether that file is enciphered; the other forms write a given text or only
 * read. Rereading is done with a second Store, so the answer comes from the file and not from
 * memory. The cipher is also called directly, with its key and vector taken from the stored
 * settings.
 */
#include "data/DataTestFixture.h"
#include "data/DesCode.h"
#include "data/FileTool.h"
#include "data/JsonDataBase.h"
#include "platform/log/Log.h"
#include "platform/storage/StoredSettings.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

/// The file side of a record, opened the way the records open theirs.
struct Store : JsonDataBase {};

class JsonStoreTest : public test::DataFolderTest {};

TEST_F(JsonStoreTest, FirstStartCreatesTheFileHoldingAnEmptyObject) {
    Store store;
    // Creating the file returns the bare text, while the file itself ends in a newline. A later
    // plain read returns that newline as well.
    EXPECT_EQ(store.InitData("Record", true, false).value_or("?"), "{}");
    EXPECT_EQ(readData("Record"), "{}\n");
    EXPECT_EQ(wm::StoredSettings::instance().getString(FileTool::kDataPathSetting), dataDir().string())
        << "a known data folder is remembered";
}

TEST_F(JsonStoreTest, ARecordWithoutAFileOfItsOwnNeverTouchesTheDisk) {
    Store store;
    // With the second argument false the store still hands out an empty object, but SaveData has
    // no file to write to.
    EXPECT_EQ(store.InitData("Record", false, false).value_or("?"), "{}");
    store.SaveData("{\"a\":1}");
    EXPECT_FALSE(std::filesystem::exists(dataFile("Record")));
}

TEST_F(JsonStoreTest, EverySaveReplacesTheWholeFileAndKeepsThePreviousOne) {
    Store store;
    store.InitData("Record", true, false);
    // The longer text goes first: if a save wrote over the old bytes without replacing the file,
    // the tail of this text would remain behind the shorter one.
    store.SaveData("{\"curLv\":2,\"name\":\"a long text\"}");
    store.SaveData("{\"curLv\":3}");
    EXPECT_EQ(readData("Record"), "{\"curLv\":3}\n");
    // The backup trails the file by one save, so after two saves it holds the first.
    EXPECT_EQ(readData("Record.bak"), "{\"curLv\":2,\"name\":\"a long text\"}\n");
    Store again;
    EXPECT_EQ(again.InitData("Record", true, false).value_or("?"), "{\"curLv\":3}\n");
}

TEST_F(JsonStoreTest, OpeningWithAGivenTextWritesItAtOnceAndReadingOnlyNeverWrites) {
    Store given;
    given.InitData("Given", "{\"curLv\":4}");
    EXPECT_TRUE(given.IsCreateAnotherData);
    EXPECT_EQ(readData("Given"), "{\"curLv\":4}\n");

    Store reader;
    EXPECT_EQ(reader.InitData("Given").value_or("?"), "{\"curLv\":4}\n");
    EXPECT_FALSE(reader.IsCreateAnotherData);
    reader.SaveData("{}");
    EXPECT_EQ(readData("Given"), "{\"curLv\":4}\n");
    wm::LogCapture log;
    // Opened for reading, a missing file gives an empty optional and an error, where the
    // three-argument form would create it.
    EXPECT_FALSE(reader.InitData("Missing"));
    EXPECT_TRUE(log.hasErrors());
    EXPECT_FALSE(std::filesystem::exists(dataFile("Missing")));
}

TEST_F(JsonStoreTest, AMissingFileIsRestoredFromItsBackup) {
    writeData("Record.bak", "{\"curLv\":5}\n");
    Store store;
    wm::LogCapture log;
    // A backup without its main file counts as progress, so its text is returned and written back
    // in place of a new "{}".
    EXPECT_EQ(store.InitData("Record", true, false).value_or("?"), "{\"curLv\":5}\n");
    EXPECT_EQ(readData("Record"), "{\"curLv\":5}\n");
    EXPECT_TRUE(log.contains("restoring the last good copy"));
}

TEST_F(JsonStoreTest, WithoutADataFolderNothingIsSavedAndNothingBreaks) {
    wm::setDataDir("");
    wm::LogCapture log;
    Store store;
    EXPECT_EQ(FileTool::RootPath(), "");
    // With an empty root path the record still opens with its default text, and the save ends in a
    // log line.
    EXPECT_EQ(store.InitData("Record", true, false).value_or("?"), "{}");
    store.SaveData("{\"curLv\":3}");
    EXPECT_TRUE(log.contains("persistent data path is null"));
}

TEST_F(JsonStoreTest, EncipheredFilesHoldBase64AndReadBackWithTheInstallationsKey) {
    // Set before the store opens, because with no key stored the opening derives one from this
    // identifier: its first eight characters, "a1b2c3d4".
    wm::SystemInfo::current().deviceUniqueIdentifier = "a1b2c3d4e5f60718";
    wm::LogCapture log;
    Store store;
    EXPECT_EQ(store.InitData("Secret", true, true).value_or("?"), "{}");
    EXPECT_TRUE(log.contains("key in null."));
    EXPECT_EQ(wm::StoredSettings::instance().getString(DesCode::kKeySetting), "a1b2c3d4");
    EXPECT_EQ(wm::StoredSettings::instance().getString(DesCode::kVectorSetting), "1234567890ABCDEF");

    store.SaveData("{\"TotalTime\":61}");
    const std::string onDisk = readData("Secret");
    EXPECT_EQ(onDisk.find("TotalTime"), std::string::npos);
    // Equal key, vector and text give equal output, so the file can be compared with a fresh
    // encryption plus the newline.
    EXPECT_EQ(onDisk, DesCode::EncryptDES("{\"TotalTime\":61}", "a1b2c3d4").value_or("?") + "\n");
    Store again;
    EXPECT_EQ(again.InitData("Secret", true, true).value_or("?"), "{\"TotalTime\":61}");
}

TEST_F(JsonStoreTest, TheCipherMatchesTheKnownVectorAndTheStoredVectorGovernsIt) {
    EXPECT_EQ(DesCode::EncryptDES("{}", "12345678").value_or("?"), "mT2zIBXv3HY=");
    EXPECT_EQ(DesCode::DecryptDES("mT2zIBXv3HY=\n", "12345678").value_or("?"), "{}");
    EXPECT_EQ(DesCode::EncryptDES("{}", "12345678-and-more").value_or("?"), "mT2zIBXv3HY=") << "first 8 only";
    EXPECT_FALSE(DesCode::EncryptDES("{}", "1234567")) << "short key";
    EXPECT_FALSE(DesCode::DecryptDES("not base64!", "12345678"));

    // Both directions read the vector from this setting, so a new one changes the output and still
    // reads back.
    wm::StoredSettings::instance().setString(DesCode::kVectorSetting, "0000000000000000");
    const std::string other = DesCode::EncryptDES("{}", "12345678").value_or("?");
    EXPECT_NE(other, "mT2zIBXv3HY=");
    EXPECT_EQ(DesCode::DecryptDES(other, "12345678").value_or("?"), "{}");

    // A vector that cannot be used is logged, and the output equals the one produced with no
    // vector stored.
    wm::StoredSettings::instance().setString(DesCode::kVectorSetting, "zz");
    wm::LogCapture log;
    EXPECT_EQ(DesCode::EncryptDES("{}", "12345678").value_or("?"), "mT2zIBXv3HY=");
    EXPECT_TRUE(log.contains("KeyIV"));
}

TEST_F(JsonStoreTest, AnEncipheredFileThatDoesNotDecipherIsReported) {
    writeData("Secret", "bm67UYTuQ8jjoBXf\n");
    wm::StoredSettings::instance().setString(DesCode::kKeySetting, "12345678");
    wm::LogCapture log;
    Store store;
    // Failure gives an empty optional, not "{}", so a caller can tell it from a new record.
    EXPECT_FALSE(store.InitData("Secret", true, true));
    EXPECT_TRUE(log.contains("Secret: cannot be deciphered"));
}

} // namespace
} // namespace wendmoor
