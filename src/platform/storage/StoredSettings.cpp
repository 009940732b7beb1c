/*
 * Holds text settings in a map that mirrors one JSON file in the data folder. Access by key first
 * goes through ensureLoaded(), which compares the folder's generation number with the one last
 * loaded and rereads on a difference. A change goes into the map, then write() saves the whole
 * map, so loading has to come first or the file would lose its other keys.
 */
#include "platform/storage/StoredSettings.h"

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

#include <nlohmann/json.hpp>
#include <system_error>

namespace wm {

StoredSettings& StoredSettings::instance() {
    static StoredSettings settings;
    return settings;
}

std::filesystem::path StoredSettings::file() const {
    const std::filesystem::path folder = DataFolder::path();
    // Appending to an empty folder would give a relative path, which points into the working
    // directory.
    return folder.empty() ? std::filesystem::path{} : folder / kFileName;
}

void StoredSettings::ensureLoaded() {
    // Before the first load the optional is empty and equals no number, so the first access also
    // reads.
    if (loadedGeneration_ != DataFolder::generation()) reload();
}

void StoredSettings::reload() {
    values_.clear();
    // Recorded before reading, so a missing or broken file is not tried again on each access.
    loadedGeneration_ = DataFolder::generation();
    const std::filesystem::path path = file();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return;
    std::string error;
    const std::optional<std::string> text = readFileText(path, &error);
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // catches.
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || doc.is_discarded() || !doc.is_object()) {
        // Without the move, the next write() would replace the unreadable file.
        const std::optional<std::filesystem::path> aside = moveFileAside(path, &error);
        log::error("{}: stored settings unreadable ({}); kept as {}, starting empty", path.string(),
                   text ? "not a JSON object" : error, aside ? aside->filename().string() : "(not moved)");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string())
            values_[key] = value.get<std::string>();
        else
            log::warning("{}: stored setting \"{}\" is not a text; ignored", path.string(), key);
    }
}

bool StoredSettings::hasKey(std::string_view key) {
    ensureLoaded();
    return values_.find(key) != values_.end();
}

std::string StoredSettings::getString(std::string_view key, std::string_view fallback) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

void StoredSettings::setString(std::string_view key, std::string value) {
    ensureLoaded();
    values_[std::string(key)] = std::move(value);
    write();
}

void StoredSettings::deleteKey(std::string_view key) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    write();
}

void StoredSettings::write() {
    const std::filesystem::path path = file();
    if (path.empty() || !DataFolder::ensureExists()) return;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_)
        doc[key] = value;
    std::string error;
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw.
    const std::string text =
        doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // After a failure the map still holds the change, so a later write() includes it unless a
    // reload clears it first.
    if (!writeFileAtomic(path, text, {}, &error))
        log::error("{}: cannot store settings: {}", path.string(), error);
}

} // namespace wm
