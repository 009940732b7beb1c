/*
 * Splits a table's text into lines and cells and indexes the accepted rows under joined
 * "column_id" keys, from which the getters answer. InitData fetches the text and passes it to
 * InitDataFromText, which clears the old state, splits, and sends each line after the header
 * through indexRow. The typed getters fetch the cell through GetProperty and parse it on each
 * call, so a malformed number shows up when it is read and not at load.
 */
#include "data/ICSVDataBase.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fmt/format.h>
#include <optional>

namespace wendmoor {
namespace {

constexpr std::string_view kSpace = " \t\n\r\f\v";

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The loop runs one step past the end to close the last part. "a,,b" gives three parts and empty
// text gives one empty part, so the result is never empty and indexRow may read cells[0]
// unchecked.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

/// The next code point of UTF-8 text at `i` (advancing `i`); malformed bytes read as themselves.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // The last continuation byte sits at i + extra and must lie inside the text; otherwise the
    // lead byte is read alone.
    if (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size()) extra = 0; // cut short
    // The mask keeps the lead byte's payload bits. For E4 B8 AD, extra is 2 and the mask 0x0F: 4
    // grows to 0x138 and then to 0x4E2D.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
        cp = (cp << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    i += 1 + static_cast<std::size_t>(extra);
    return cp;
}

} // namespace

std::vector<std::string> ICSVDataBase::splitLines(std::string_view text) {
    std::vector<std::string> lines = split(text, '\r');
    // A single part means that no carriage return was found. With "\r\n" endings the first split
    // applies, and each later line starts with the leftover line feed, which indexRow trims off
    // the id.
    if (lines.size() <= 1) lines = split(text, '\n');
    return lines;
}

bool ICSVDataBase::IsId(std::string_view text) {
    const std::string_view t = trim(text);
    for (std::size_t i = 0; i < t.size();) {
        const char32_t cp = nextCodePoint(t, i);
        // One character in this range anywhere in the cell is enough to reject it as an id.
        if (cp >= 0x4E00 && cp <= 0x9FA5) return false;
    }
    return true;
}

void ICSVDataBase::InitData(const std::string& fileName) {
    const std::string resource = std::string(path) + fileName;
    const std::optional<std::string> text = wm::AssetDatabase::instance().loadResourceText(resource);
    // A missing file is indexed as empty text, which clears the rows of an earlier load.
    InitDataFromText(fileName, text ? std::string_view(*text) : std::string_view{});
    // Must follow InitDataFromText, which sets the flag to true and empties the problem list that
    // contentError adds to.
    fileFound_ = text.has_value();
    if (!text) contentError("load fail");
}

void ICSVDataBase::InitDataFromText(const std::string& fileName, std::string_view text) {
    fileName_ = fileName;
    fileFound_ = true;
    DataTable.clear();
    idList.clear();
    levelArray.clear();
    loadProblems_.clear();
    for (const std::string& line : splitLines(text))
        levelArray.push_back(split(line, ','));
    // Starts at the lines after the header, and indexRow takes one off for each row it skips. Six
    // lines with one description row and an empty last line give 5 - 2 = 3.
    DataRow = static_cast<int>(levelArray.size()) - 1;
    for (std::size_t line = 1; line < levelArray.size(); ++line)
        indexRow(line, levelArray[line]);
}

void ICSVDataBase::indexRow(std::size_t line, const std::vector<std::string>& cells) {
    const std::string& c0 = cells[0];
    if (c0 == "\n" || c0.empty() || !IsId(c0)) {
        --DataRow;
        return;
    }
    // The trimmed form is what lookups must use: a cell "\n3" is stored under "3".
    const std::string id(trim(c0));
    const std::vector<std::string>& header = levelArray[0];
    if (std::find(idList.begin(), idList.end(), id) != idList.end()) {
        contentError(fmt::format("line {} repeats the id \"{}\"; the row is skipped", line + 1, id));
        --DataRow;
        return;
    }
    if (cells.size() < header.size()) {
        contentError(
            fmt::format("line {} (id \"{}\") has {} cells, the header has {}; the missing cells read as \"\"",
                        line + 1, id, cells.size(), header.size()));
    }
    idList.push_back(id);
    // Column 0 is the id itself. The double bound leaves missing cells out of the index and drops
    // cells beyond the header.
    for (std::size_t j = 1; j < header.size() && j < cells.size(); ++j)
        DataTable[key(header[j], id)] = cells[j];
}

void ICSVDataBase::contentError(std::string text) {
    // This exact text selects the message form without a colon, so InitData must pass it
    // unchanged.
    if (text == "load fail")
        wm::log::error("{}{} load fail", path, fileName_);
    else
        wm::log::error("{}{}: {}", path, fileName_, text);
    loadProblems_.push_back(std::move(text));
}

std::vector<std::string> ICSVDataBase::ColumnNames() const {
    if (levelArray.empty() || levelArray[0].size() < 2) return {};
    return std::vector<std::string>(levelArray[0].begin() + 1, levelArray[0].end());
}

// Joins "HatName" and "3" into "HatName_3". The result refers to the shared buffer keysb, so it
// holds only until the next call, and lookups on one table must not run in parallel even though
// they are const.
const std::string& ICSVDataBase::key(std::string_view name, std::string_view id) const {
    keysb.clear();
    keysb.append(name).append("_").append(id);
    return keysb;
}

std::string ICSVDataBase::GetProperty(std::string_view name, int id) const {
    return GetProperty(name, std::to_string(id));
}

std::string ICSVDataBase::GetProperty(std::string_view name, std::string_view id) const {
    // Uses find because operator[] would insert an empty cell for an unknown key and is not
    // available on a const table.
    auto it = DataTable.find(key(name, id));
    return it == DataTable.end() ? std::string() : it->second;
}

std::string ICSVDataBase::readable(std::string_view name, std::string_view id) const {
    return fmt::format("{}{}: column \"{}\" of row \"{}\"", path, fileName_, name, id);
}

int ICSVDataBase::GetPropertyToInt(std::string_view name, std::string_view id) const {
    const std::string cell = GetProperty(name, id);
    std::string_view t = trim(cell);
    if (t.empty()) return 0;
    // from_chars does not accept a leading plus sign, so "+5" needs it removed.
    if (t.front() == '+') t.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Checking the end position rejects "12abc", which from_chars would read as 12; a number too
    // large for int is reported through ec.
    if (ec != std::errc() || end != t.data() + t.size()) {
        wm::log::error("{}: \"{}\" is not an integer", readable(name, id), cell);
        return 0;
    }
    return value;
}

float ICSVDataBase::GetPropertyToFloat(std::string_view name, std::string_view id) const {
    const std::string cell = GetProperty(name, id);
    // strtof needs terminated text, hence a string copy and not a view.
    const std::string t(trim(cell));
    if (t.empty()) return 0;
    char* end = nullptr;
    // strtof sets errno on a range error but does not reset it on success, so an old ERANGE would
    // condemn a good number.
    errno = 0;
    const float value = std::strtof(t.c_str(), &end);
    if (end != t.c_str() + t.size() || errno == ERANGE) {
        wm::log::error("{}: \"{}\" is not a number", readable(name, id), cell);
        return 0;
    }
    return value;
}

bool ICSVDataBase::GetPropertyToBool(std::string_view name, std::string_view id) const {
    const std::string cell = GetProperty(name, id);
    std::string t(trim(cell));
    if (t.empty()) return false;
    for (char& c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") return true;
    // "true" has already returned, so "1" or "yes" is logged here and reads as false.
    if (t != "false") wm::log::error("{}: \"{}\" is not True or False", readable(name, id), cell);
    return false;
}

int ICSVDataBase::GetPropertyToInt(std::string_view name, int id) const {
    return GetPropertyToInt(name, std::to_string(id));
}
float ICSVDataBase::GetPropertyToFloat(std::string_view name, int id) const {
    return GetPropertyToFloat(name, std::to_string(id));
}
bool ICSVDataBase::GetPropertyToBool(std::string_view name, int id) const {
    return GetPropertyToBool(name, std::to_string(id));
}

} // namespace wendmoor
