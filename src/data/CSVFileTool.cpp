/*
 * Loads a comma-separated file into rows of cells, edits them in memory and touches the file again
 * only in SaveCSV. The first line is the header and fixes colCount, which bounds column access and
 * the saved width, while rowCount counts the lines after it. Access by column name looks up the
 * header and then goes through the positional overloads.
 */
#include "data/CSVFileTool.h"

#include "platform/log/Log.h"
#include "platform/storage/Files.h"

#include <filesystem>
#include <system_error>

namespace wendmoor {
namespace {

std::vector<std::string> splitCells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    // Running one step past the end closes the last cell: "a,,b" gives "a", "" and "b", and an
    // empty line gives one empty cell.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ',') {
            cells.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return cells;
}

/// Lines ending at LF, CR or CR LF; a final line break does not start another line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise count as an extra empty line:
        // "a\r\nb" gives two lines, not three.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace

CSVFileTool::CSVFileTool(std::string path) : filePath(std::move(path)) {
    std::string error;
    const std::optional<std::string> text = wm::readFileText(filePath, &error);
    if (!text) {
        wm::log::error("{}", error);
        return;
    }
    for (const std::string& line : splitLines(*text)) {
        // Only the first line sets colCount. A file of "id,name" and two more lines ends with
        // colCount 2 and rowCount 2.
        if (dataArray.empty())
            colCount = static_cast<int>(splitCells(line).size());
        else
            ++rowCount;
        dataArray.push_back(splitCells(line));
    }
}

std::string CSVFileTool::Get(int row, int col) const {
    // The row test comes first, since dataArray[row] is read later in the same condition. A row
    // shorter than the header fails for its absent cells.
    if (!validRow(row) || col < 1 || col > colCount || col > static_cast<int>(dataArray[row].size())) {
        wm::log::error("out of range");
        return "";
    }
    return dataArray[row][col - 1];
}

void CSVFileTool::Set(int row, int col, std::string value) {
    if (!validRow(row) || col < 1 || col > colCount) {
        wm::log::error("out of range");
        return;
    }
    std::vector<std::string>& cells = dataArray[row];
    // Pads a short row with empty cells up to the target column, so a write may succeed where Get
    // would have reported out of range.
    if (static_cast<int>(cells.size()) < col) cells.resize(col);
    cells[col - 1] = std::move(value);
}

// Returns the position counted from 1, which leaves 0 free to mean not found; the first of two
// equal names wins.
int CSVFileTool::columnOf(std::string_view colName) const {
    if (dataArray.empty()) return 0;
    const std::vector<std::string>& header = dataArray[0];
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == colName) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string CSVFileTool::Get(int row, std::string_view colName) const {
    const int col = columnOf(colName);
    if (col == 0 || !validRow(row)) {
        wm::log::error("out of range");
        return "";
    }
    return Get(row, col);
}

void CSVFileTool::Set(int row, std::string_view colName, std::string value) {
    const int col = columnOf(colName);
    if (col == 0 || !validRow(row)) {
        wm::log::info("out of range");
        return;
    }
    Set(row, col, std::move(value));
}

bool CSVFileTool::SaveCSV() const {
    const std::filesystem::path path(filePath);
    std::error_code ec;
    // The error code overload keeps a failure to create the folder from throwing.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::string text;
    for (std::size_t r = 0; r < dataArray.size(); ++r) {
        if (r > 0) text += '\n';
        const std::vector<std::string>& cells = dataArray[r];
        // Cells beyond colCount are dropped, and short rows are written without padding.
        for (std::size_t c = 0; c < cells.size() && c < static_cast<std::size_t>(colCount); ++c) {
            if (c > 0) text += ',';
            text += cells[c];
        }
    }
    std::string error;
    if (!wm::writeFileAtomic(path, text, {}, &error)) {
        wm::log::error("{}: {}", filePath, error);
        return false;
    }
    return true;
}

std::vector<std::string> CSVFileTool::GetRow(int index) const {
    // The index counts from 1 here, so 0 becomes -1 and is rejected.
    if (!validRow(index - 1)) {
        wm::log::error("out of range");
        return {};
    }
    return dataArray[index - 1];
}

void CSVFileTool::AddNewRow(std::vector<std::string> cells) {
    dataArray.push_back(std::move(cells));
    ++rowCount;
}

void CSVFileTool::RemoveRow(int index) {
    if (index < 0 || index >= rowCount) return;
    dataArray.erase(dataArray.begin() + index);
    --rowCount;
}

void CSVFileTool::DelectAllDataRow() {
    // The guard matters because resizing an empty table to 1 would add a blank row as header.
    if (!dataArray.empty()) dataArray.resize(1);
    rowCount = 0;
}

void CSVFileTool::ClearFile() {
    dataArray.clear();
    rowCount = 0;
}

} // namespace wendmoor
