#pragma once
/// ICSVDataBase: one content table read from a comma-separated built-in text asset under
/// "Data/CSV/", indexed as (column name, row id) → cell text. Nothing is parsed at load time;
/// getters return the cell text and callers parse numbers where they need them.
///
/// The file is split into lines at carriage returns (or, when there is none, at line feeds),
/// each line at every comma (no quoting). The first line names the columns; a later line whose
/// first cell is empty, a lone line feed, or holds Chinese text (a description row) is skipped.
/// Content errors are logged and kept in loadProblems(): a row with fewer cells than the header
/// is kept with its missing cells absent, a row repeating an earlier id is skipped (the first
/// row wins), and a missing file gives an empty table.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wendmoor {

class ICSVDataBase {
public:
    /// The folder of the tables in the built-in resources.
    static constexpr const char* path = "Data/CSV/";

    virtual ~ICSVDataBase() = default;

    /// The number of accepted data rows.
    virtual int GetDataRow() const { return DataRow; }
    /// The accepted row ids, in file order.
    virtual const std::vector<std::string>& GetIDList() const { return idList; }
    /// GetProperty(name, id in decimal).
    virtual std::string GetProperty(std::string_view name, int id) const;
    /// The cell of column `name` in row `id`; "" when either is missing.
    virtual std::string GetProperty(std::string_view name, std::string_view id) const;

    /// The cell as a decimal integer; "" gives 0. A cell that is no integer is logged and gives 0.
    int GetPropertyToInt(std::string_view name, std::string_view id) const;
    int GetPropertyToInt(std::string_view name, int id) const;
    /// The cell as a decimal number; "" gives 0. A cell that is no number is logged and gives 0.
    float GetPropertyToFloat(std::string_view name, std::string_view id) const;
    float GetPropertyToFloat(std::string_view name, int id) const;
    /// The cell as "True"/"False" (any case); "" gives false. Anything else is logged and gives false.
    bool GetPropertyToBool(std::string_view name, std::string_view id) const;
    bool GetPropertyToBool(std::string_view name, int id) const;

    /// Does nothing; calling it through Instance() makes the table load.
    void JustInit() {}

    /// The table's file name ("CharData").
    const std::string& FileName() const { return fileName_; }
    /// Whether the file was found when the table was last loaded.
    bool FileFound() const { return fileFound_; }
    /// The split file: one list of cells per line, in file order.
    const std::vector<std::vector<std::string>>& LevelArray() const { return levelArray; }
    /// The column names (header cells after the id column).
    std::vector<std::string> ColumnNames() const;
    /// Content errors found by the last load ("line 4 repeats the id \"3\"…", "load fail"), each
    /// also logged with the table's path in front.
    const std::vector<std::string>& LoadProblems() const { return loadProblems_; }

protected:
    /// Loads and indexes "Data/CSV/" + fileName; calling it again rebuilds the table.
    void InitData(const std::string& fileName);
    /// Indexes `text` as the content of table `fileName`.
    void InitDataFromText(const std::string& fileName, std::string_view text);

    std::unordered_map<std::string, std::string> DataTable;
    std::vector<std::vector<std::string>> levelArray;
    std::vector<std::string> idList;
    int DataRow = 0;

private:
    static std::vector<std::string> splitLines(std::string_view text);
    static bool IsId(std::string_view text);
    void indexRow(std::size_t line, const std::vector<std::string>& cells);
    void contentError(std::string text);
    const std::string& key(std::string_view name, std::string_view id) const;
    std::string readable(std::string_view name, std::string_view id) const;

    std::string fileName_;
    bool fileFound_ = false;
    std::vector<std::string> loadProblems_;
    mutable std::string keysb; // reused to build lookup keys
};

} // namespace wendmoor
