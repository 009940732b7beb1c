/*
 * Checks whole-file writes, moving a file aside and reading, by looking at the contents and names
 * left in the data folder. A write either replaces the target completely or leaves the old text in
 * place, and a failed call gives its reason through an error string.
 */
#include "platform/storage/Files.h"

#include "data/DataTestFixture.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using wendmoor::test::DataFolderTest;

class AtomicWriteTest : public DataFolderTest {};

TEST_F(AtomicWriteTest, ReplacesTheWholeFileAndLeavesNoTemporaryFiles) {
    const auto target = dataFile("record");
    ASSERT_TRUE(writeFileAtomic(target, "a much longer first text\n"));
    // The second text is shorter, so writing over the first in place would leave the tail of the
    // longer one behind.
    ASSERT_TRUE(writeFileAtomic(target, "short\n"));
    EXPECT_EQ(readData("record"), "short\n");
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"record"});
}

TEST_F(AtomicWriteTest, KeepsOneBackupGeneration) {
    const auto target = dataFile("record");
    // After the third write the backup holds "two"; "one" is gone, because a single backup is
    // kept.
    for (const char* text : {"one\n", "two\n", "three\n"})
        ASSERT_TRUE(writeFileAtomic(target, text, {.keepBackup = true}));
    EXPECT_EQ(readData("record"), "three\n");
    EXPECT_EQ(readData("record.bak"), "two\n");
    EXPECT_EQ(dataFiles(), (std::vector<std::string>{"record", "record.bak"}));
}

TEST_F(AtomicWriteTest, AnInterruptedWriteLeavesTheOldTextAndIsCleanedUpByTheNext) {
    const auto target = dataFile("record");
    ASSERT_TRUE(writeFileAtomic(target, "{\"curLv\":7}\n"));
    // The injected failure hits only the next write, so the write of curLv 9 further down
    // succeeds.
    testing::failNextWriteAfter(5);
    std::string error;
    EXPECT_FALSE(writeFileAtomic(target, "{\"curLv\":8}\n", {}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readData("record"), "{\"curLv\":7}\n");
    EXPECT_EQ(dataFiles().size(), 2u) << "the cut temporary file stays until the next write";

    ASSERT_TRUE(writeFileAtomic(target, "{\"curLv\":9}\n"));
    EXPECT_EQ(readData("record"), "{\"curLv\":9}\n");
    EXPECT_EQ(dataFiles(), std::vector<std::string>{"record"});
}

TEST_F(AtomicWriteTest, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
    std::string error;
    EXPECT_FALSE(writeFileAtomic(dataFile("no-such-folder") / "record", "x", {}, &error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

TEST_F(AtomicWriteTest, MovingAsideNeverOverwritesAnEarlierBadFile) {
    writeData("record", "first bad");
    const auto first = moveFileAside(dataFile("record"));
    writeData("record", "second bad");
    const auto second = moveFileAside(dataFile("record"));
    // Both results are optional, so they are checked before being dereferenced.
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(readFileText(*first).value_or(""), "first bad");
    EXPECT_EQ(readFileText(*second).value_or(""), "second bad");
    EXPECT_FALSE(std::filesystem::exists(dataFile("record")));
}

TEST_F(AtomicWriteTest, ReadingAMissingFileOrAFolderFailsWithAReason) {
    // The data folder itself exists but cannot be read as a file, so it must fail with its path in
    // the message too.
    for (const auto& path : {dataFile("missing"), dataDir()}) {
        std::string error;
        EXPECT_FALSE(readFileText(path, &error));
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
}

} // namespace
} // namespace wm
