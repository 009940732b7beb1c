#pragma once
/// CSVFileTool: a file-backed table editor beside the table loader (tools use it; the game does
/// not). Row 0 is the header; columns are counted from 1. Reads and writes outside the table log
/// "out of range" and read as "" (a write is ignored). Lines end at LF, CR or CR LF; no quoting.

#include <string>
#include <string_view>
#include <vector>

namespace wendmoor {

class CSVFileTool {
public:
    /// Reads the file at `path` (a missing file gives an empty table, logged).
    explicit CSVFileTool(std::string path);

    /// Cell by position: row 0 … rowCount, col 1 … colCount.
    std::string Get(int row, int col) const;
    void Set(int row, int col, std::string value);
    /// Cell by column name (the header cell equal to colName).
    std::string Get(int row, std::string_view colName) const;
    void Set(int row, std::string_view colName, std::string value);

    /// Rewrites the file (creating its folder): each row's first colCount cells joined by commas,
    /// rows joined by a line feed, none after the last.
    bool SaveCSV() const;
    /// The row at position index − 1 (1 is the header); an empty row outside the table.
    std::vector<std::string> GetRow(int index) const;
    void AddNewRow(std::vector<std::string> cells);
    /// Removes the row at position `index` when 0 ≤ index < rowCount.
    void RemoveRow(int index);
    /// Removes every row but the header.
    void DelectAllDataRow();
    /// Removes every row including the header.
    void ClearFile();

    std::vector<std::vector<std::string>> dataArray;
    int colCount = 0;
    int rowCount = 0;
    std::string filePath;

private:
    bool validRow(int row) const { return row >= 0 && row < static_cast<int>(dataArray.size()); }
    int columnOf(std::string_view colName) const;
};

} // namespace wendmoor
