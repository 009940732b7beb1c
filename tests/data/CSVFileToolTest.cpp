/*
 * Edits small CSV files through CSVFileTool and compares the cells, the saved text and the log.
 * Get and Set count rows with the header as row 0 but columns from 1, and rowCount leaves the
 * header out. Changes stay in memory until SaveCSV writes them to filePath.
 */
#include "data/CSVFileTool.h"

#include "data/DataTestFixture.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

class CSVFileToolTest : public test::DataFolderTest {};

TEST_F(CSVFileToolTest, ReadsMixedLineEndsEditsAndSavesWithLineFeeds) {
    writeData("t.csv", "ID,Name,Lv\r\n1,a,3\n2,b,4\r3,c,5\r\n");
    CSVFileTool csv(dataFile("t.csv").string());
    EXPECT_EQ(csv.colCount, 3);
    EXPECT_EQ(csv.rowCount, 3);
    EXPECT_EQ(csv.Get(0, 2), "Name");
    EXPECT_EQ(csv.Get(3, "Lv"), "5");
    csv.Set(2, "Name", "bee");
    csv.Set(1, 3, "30");
    // The file has three columns, so the fourth cell is cut off and does not appear in the saved
    // text.
    csv.AddNewRow({"4", "d", "6", "extra"});
    // GetRow counts from 1, so its row 1 is the header that Get reaches as row 0.
    EXPECT_EQ(csv.GetRow(1), (std::vector<std::string>{"ID", "Name", "Lv"}));
    ASSERT_TRUE(csv.SaveCSV());
    EXPECT_EQ(readData("t.csv"), "ID,Name,Lv\n1,a,30\n2,bee,4\n3,c,5\n4,d,6");
}

TEST_F(CSVFileToolTest, OutOfRangeCellsAreLoggedAndIgnored) {
    writeData("t.csv", "ID,Name\n1,a\n");
    CSVFileTool csv(dataFile("t.csv").string());
    struct Cell {
        int row;
        int col;
    };
    // With one data row and two columns the valid cells are rows 0 to 1 and columns 1 to 2; each
    // case lies one step outside.
    for (const Cell c : {Cell{-1, 1}, Cell{2, 1}, Cell{1, 0}, Cell{1, 3}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        wm::LogCapture log;
        EXPECT_EQ(csv.Get(c.row, c.col), "");
        csv.Set(c.row, c.col, "x");
        // One message comes from Get and one from Set.
        EXPECT_EQ(log.count("out of range"), 2);
    }
    wm::LogCapture log;
    EXPECT_EQ(csv.Get(1, "Missing"), "");
    csv.Set(1, "Missing", "x");
    EXPECT_EQ(log.count("out of range"), 2);
    EXPECT_EQ(csv.dataArray, (std::vector<std::vector<std::string>>{{"ID", "Name"}, {"1", "a"}}));
}

TEST_F(CSVFileToolTest, RowOperationsAndSavingIntoANewFolder) {
    writeData("t.csv", "ID,Name\n1,a\n2,b\n3,c\n");
    CSVFileTool csv(dataFile("t.csv").string());
    csv.RemoveRow(1);
    csv.RemoveRow(3); // past the rows: nothing
    EXPECT_EQ(csv.rowCount, 2);
    // The folder "new" does not exist yet, so saving has to create it.
    csv.filePath = (dataDir() / "new" / "t.csv").string();
    ASSERT_TRUE(csv.SaveCSV());
    EXPECT_EQ(readData("new/t.csv"), "ID,Name\n2,b\n3,c");
    csv.DelectAllDataRow();
    EXPECT_EQ(csv.dataArray, (std::vector<std::vector<std::string>>{{"ID", "Name"}}));
    EXPECT_EQ(csv.rowCount, 0);
    csv.ClearFile();
    EXPECT_TRUE(csv.dataArray.empty());
}

} // namespace
} // namespace wendmoor
