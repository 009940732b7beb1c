#pragma once
/// JsonDataBase: the file side of a persistent record — a JSON text in one file directly in the
/// data folder, optionally enciphered (DesCode), created holding "{}" on first use and rewritten
/// whole on every save. Saves are atomic and keep one backup generation ("<file>.bak").
///
/// A damaged file is never silently replaced. A file that cannot be read or deciphered (a folder,
/// a pipe or a device in its place, more than kMaxRecordBytes), is empty, is no JSON (bytes after
/// the value, NULs included), is no object, or is not recognisably the record (none of its keys
/// known) is refused as a whole: renamed aside ("<file>.bad-<time>"), the backup is used when it
/// maps, otherwise the record starts from its defaults. A file that maps but holds values of the
/// wrong kind, unknown keys or values the game cannot play keeps everything else: each such field
/// is repaired (logged, naming it), and the file as it was is renamed aside before the repaired
/// record is written. When a file cannot be moved aside, saving is switched off so that it is not
/// overwritten. A leading UTF-8 byte-order mark is accepted.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace wendmoor {

class JsonDataBase {
public:
    virtual ~JsonDataBase() = default;

    /// Opens a record file: with isCreateAnotherData false the result is "{}" and no file is
    /// touched. Otherwise the existing file's text (deciphered when isEncryptData), or, for a
    /// missing file, the backup's text when one exists, else "{}" (then written). Nothing when the
    /// file exists but cannot be read or deciphered (logged).
    std::optional<std::string> InitData(const std::string& fileName, bool isCreateAnotherData,
                                        bool isEncryptData = false);
    /// Takes `json` as the record's text and writes it at once.
    void InitData(const std::string& fileName, const std::string& json, bool isEncryptData = false);
    void InitData(const std::string& fileName, const char* json, bool isEncryptData = false) {
        InitData(fileName, std::string(json), isEncryptData);
    }
    /// Reads a file without ever creating or writing it.
    std::optional<std::string> InitData(const std::string& fileName);

    /// Writes `jsonStr` as the whole file (enciphered when asked); does nothing for a record
    /// without a file of its own.
    virtual void SaveData(const std::string& jsonStr);

    /// Record files larger than this are refused unread (a record is a few kilobytes).
    static constexpr std::size_t kMaxRecordBytes = 16u << 20;

    bool IsCreateAnotherData = false;
    bool IsEncryptData = false;

protected:
    /// The file of a record that did not map: moved aside, then the backup's text when there is
    /// one (to be mapped by the caller); nothing when the record must start from its defaults.
    std::optional<std::string> RecoverBadFile(const std::string& reason);
    /// Makes `text` (taken from the backup) the record's file again.
    void AdoptRecoveredText(const std::string& text);
    /// Starts the record afresh, as on a first start.
    void StartFresh();
    /// A record that loaded with repairs: logs them, keeps the file as it was aside and writes
    /// the repaired record's `json` in its place.
    void KeepAsideAndRewrite(const std::vector<std::string>& lines, const std::string& json);
    /// Logs what a load did not take as it stood (at most a screenful of lines).
    void LogIssues(const std::vector<std::string>& lines, const char* where) const;
    const std::string& FileName() const { return DataFileName; }
    const std::string& LastJson() const { return jsonStr; }

private:
    std::optional<std::string> readRecordFile(const std::string& fileName, bool backup);
    bool writeRecordFile(const std::string& json);

    std::string DataFileName;
    std::string jsonStr;
    bool _saveBlocked = false;
};

} // namespace wendmoor
