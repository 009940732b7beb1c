#pragma once
/// StoredSettings: small text values by key that outlive the app ("DataPath", "KeyString", …),
/// kept as a JSON object in "settings.json" in the data folder. Every change is written at once
/// (atomically). When the data folder changes, the next access reads the new folder's file.
/// A settings file that cannot be read as a JSON object of texts is moved aside and logged, and
/// the settings start empty. Main thread only.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wm {

class StoredSettings {
public:
    /// The settings of the current data folder.
    static StoredSettings& instance();

    static constexpr const char* kFileName = "settings.json";

    bool hasKey(std::string_view key);
    /// The stored text, or `fallback` when nothing is stored under `key`.
    std::string getString(std::string_view key, std::string_view fallback = "");
    /// Stores and writes at once.
    void setString(std::string_view key, std::string value);
    void deleteKey(std::string_view key);
    /// Reads the file again (also done by itself when the data folder has changed).
    void reload();
    /// Where the values are written; empty while the data folder is unknown (kept in memory only).
    std::filesystem::path file() const;

private:
    StoredSettings() = default;
    void ensureLoaded();
    void write();

    std::map<std::string, std::string, std::less<>> values_;
    std::optional<unsigned> loadedGeneration_;
};

} // namespace wm
