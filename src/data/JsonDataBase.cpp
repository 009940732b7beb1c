/*
 * Moves one record's JSON text between memory (jsonStr) and its file. An InitData call comes
 * first, since it sets the file name and the two flags the other methods read. Saves go through
 * writeRecordFile, which adds the cipher step when asked. A caller whose text does not map calls
 * RecoverBadFile and then AdoptRecoveredText or StartFresh; one that had to repair fields calls
 * KeepAsideAndRewrite. _saveBlocked ties these together: once set, writeRecordFile refuses until
 * an InitData that may write clears it.
 */
#include "data/JsonDataBase.h"

#include "data/DesCode.h"
#include "data/FileTool.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace wendmoor {
namespace {

constexpr const char* kEmptyRecord = "{}";
/// Lines of one load's issues that are logged one by one; the rest are counted.
constexpr std::size_t kLoggedIssues = 20;

} // namespace

// IsEncryptData must already be set, as it decides whether the raw bytes are the result or go
// through DecryptDES first. The size cap applies to the bytes in the file, and `backup` changes
// just the log text.
std::optional<std::string> JsonDataBase::readRecordFile(const std::string& fileName, bool backup) {
    std::optional<std::string> raw = FileTool::ReadAllFile(fileName, kMaxRecordBytes);
    if (!raw || !IsEncryptData) return raw;
    std::optional<std::string> plain = DesCode::DecryptDES(*raw, DesCode::PassWord());
    if (!plain) wm::log::error("{}: cannot be deciphered{}", fileName, backup ? " (backup)" : "");
    return plain;
}

bool JsonDataBase::writeRecordFile(const std::string& json) {
    if (_saveBlocked) {
        wm::log::error("{}: not saved, the unreadable file in its place is kept", DataFileName);
        return false;
    }
    if (!IsEncryptData) return FileTool::createORwriteFile(DataFileName, json);
    const std::optional<std::string> cipher = DesCode::EncryptDES(json, DesCode::PassWord());
    // A failed encryption returns before the file is touched, so the previous content stays in
    // place.
    if (!cipher) {
        wm::log::error("{}: cannot be enciphered; not saved", DataFileName);
        return false;
    }
    return FileTool::createORwriteFile(DataFileName, *cipher);
}

std::optional<std::string> JsonDataBase::InitData(const std::string& fileName, bool isCreateAnotherData,
                                                  bool isEncryptData) {
    DataFileName = fileName;
    IsCreateAnotherData = isCreateAnotherData;
    IsEncryptData = isEncryptData;
    _saveBlocked = false;
    if (!IsCreateAnotherData) {
        jsonStr = kEmptyRecord;
        return jsonStr;
    }
    if (FileTool::IsFileExists(fileName)) {
        // On failure jsonStr keeps its earlier value and the file stays where it is; the backup is
        // not tried here, that is left to RecoverBadFile.
        std::optional<std::string> text = readRecordFile(fileName, false);
        if (text) jsonStr = *text;
        return text;
    }
    const std::string backup = fileName + ".bak";
    if (FileTool::IsFileExists(backup)) {
        // A backup that cannot be read falls through to the empty record below.
        if (std::optional<std::string> text = readRecordFile(backup, true)) {
            wm::log::warning("{}: missing; restoring the last good copy {}", fileName, backup);
            AdoptRecoveredText(*text);
            return text;
        }
    }
    jsonStr = kEmptyRecord;
    writeRecordFile(jsonStr);
    return jsonStr;
}

void JsonDataBase::InitData(const std::string& fileName, const std::string& json, bool isEncryptData) {
    DataFileName = fileName;
    IsCreateAnotherData = true;
    IsEncryptData = isEncryptData;
    _saveBlocked = false;
    jsonStr = json;
    writeRecordFile(jsonStr);
}

std::optional<std::string> JsonDataBase::InitData(const std::string& fileName) {
    DataFileName = fileName;
    IsCreateAnotherData = false;
    IsEncryptData = false;
    // There is no decipher step: the text is taken as it stands.
    std::optional<std::string> text = FileTool::ReadAllFile(fileName);
    if (text) jsonStr = *text;
    return text;
}

void JsonDataBase::SaveData(const std::string& json) {
    // Checked before jsonStr is assigned, so LastJson() still gives the loaded text after an
    // ignored save.
    if (!IsCreateAnotherData) return;
    jsonStr = json;
    writeRecordFile(jsonStr);
}

std::optional<std::string> JsonDataBase::RecoverBadFile(const std::string& reason) {
    if (!IsCreateAnotherData) return std::nullopt;
    const std::string root = FileTool::RootPath();
    // Without a root the path would be the bare name, which resolves against the working
    // directory.
    if (root.empty()) return std::nullopt;
    const std::string path = root + DataFileName;
    if (FileTool::IsFileExists(DataFileName)) {
        std::string error;
        if (const std::optional<std::filesystem::path> aside = wm::moveFileAside(path, &error)) {
            wm::log::error("{}: {}; kept aside as {}", DataFileName, reason, aside->filename().string());
        } else {
            // The backup is still offered below so the record can load, but the write in
            // AdoptRecoveredText or StartFresh is then refused.
            _saveBlocked = true;
            wm::log::error("{}: {}; it cannot be moved aside ({}), so saving is off", DataFileName, reason,
                           error);
        }
    }
    const std::string backup = DataFileName + ".bak";
    if (FileTool::IsFileExists(backup)) {
        if (std::optional<std::string> text = readRecordFile(backup, true)) {
            wm::log::warning("{}: restoring the last good copy {}", DataFileName, backup);
            return text;
        }
    }
    wm::log::warning("{}: no usable backup; starting from the defaults", DataFileName);
    return std::nullopt;
}

void JsonDataBase::AdoptRecoveredText(const std::string& text) {
    jsonStr = text;
    // The backup's text becomes the file again; trailing line breaks are part of the format.
    std::string json = text;
    // A loop, since a line break may be two characters: "{}" followed by CR and LF is written as
    // "{}". jsonStr keeps the untrimmed text.
    while (!json.empty() && (json.back() == '\n' || json.back() == '\r'))
        json.pop_back();
    writeRecordFile(json);
}

void JsonDataBase::LogIssues(const std::vector<std::string>& lines, const char* where) const {
    for (std::size_t i = 0; i < lines.size() && i < kLoggedIssues; ++i)
        wm::log::error("{}{}: {}", DataFileName, where, lines[i]);
    // With 23 lines, 20 are logged above and this adds "and 3 more".
    if (lines.size() > kLoggedIssues)
        wm::log::error("{}{}: … and {} more", DataFileName, where, lines.size() - kLoggedIssues);
}

void JsonDataBase::KeepAsideAndRewrite(const std::vector<std::string>& lines, const std::string& json) {
    LogIssues(lines, "");
    // Set before the early returns, so memory holds the repaired text even when nothing is
    // written.
    jsonStr = json;
    if (!IsCreateAnotherData) return;
    const std::string root = FileTool::RootPath();
    if (root.empty()) return;
    // The move must come before the write, which would otherwise replace the unrepaired text.
    if (FileTool::IsFileExists(DataFileName)) {
        std::string error;
        if (const std::optional<std::filesystem::path> aside =
                wm::moveFileAside(root + DataFileName, &error)) {
            wm::log::warning("{}: loaded with repairs; the file as it was is kept aside as {}", DataFileName,
                             aside->filename().string());
        } else {
            _saveBlocked = true;
            wm::log::error(
                "{}: loaded with repairs, but the file cannot be moved aside ({}), so saving is off",
                DataFileName, error);
            return;
        }
    }
    writeRecordFile(json);
}

void JsonDataBase::StartFresh() {
    jsonStr = kEmptyRecord;
    // Moves nothing aside, so a damaged file must have gone through RecoverBadFile first.
    if (IsCreateAnotherData) writeRecordFile(jsonStr);
}

} // namespace wendmoor
