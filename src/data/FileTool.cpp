/*
 * Reads, writes and tests files by name in the data folder, which RootPath works out afresh on
 * each call. The file methods give up when it returns "", since a bare file name would otherwise
 * resolve against the working directory.
 */
#include "data/FileTool.h"

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/StoredSettings.h"

#include <filesystem>
#include <system_error>

namespace wendmoor {

std::string FileTool::RootPath() {
    wm::StoredSettings& settings = wm::StoredSettings::instance();
    std::string folder = wm::DataFolder::path().string();
    if (folder.empty()) {
        wm::log::info("persistent data path is null; using the stored \"{}\"", kDataPathSetting);
        folder = settings.getString(kDataPathSetting);
        if (folder.empty()) {
            wm::log::error("no data folder is known: progress and settings are not saved");
            return "";
        }
    } else {
        wm::DataFolder::ensureExists();
        // Remembers the folder for a later run in which the platform reports none; an existing
        // entry is not overwritten.
        if (!settings.hasKey(kDataPathSetting)) settings.setString(kDataPathSetting, folder);
    }
    // The folder cannot be empty here, which back() requires. Callers append the file name
    // directly and rely on the slash.
    if (folder.back() != '/') folder += '/';
    return folder;
}

bool FileTool::createORwriteFile(std::string_view fileName, std::string_view info) {
    const std::string root = RootPath();
    if (root.empty()) return false;
    const std::string path = root + std::string(fileName);
    std::string text(info);
    // The added line break is not removed by ReadAllFile, so text read back is one character
    // longer than what was passed in.
    text += '\n';
    std::string error;
    if (!wm::writeFileAtomic(path, text, {.keepBackup = true}, &error)) {
        wm::log::error("{}: cannot write: {}", path, error);
        return false;
    }
    return true;
}

std::optional<std::string> FileTool::ReadAllFile(std::string_view fileName, std::size_t maxBytes) {
    const std::string root = RootPath();
    if (root.empty()) return std::nullopt;
    std::string error;
    std::optional<std::string> text = wm::readFileText(root + std::string(fileName), &error, maxBytes);
    if (!text) wm::log::error("{}", error);
    return text;
}

bool FileTool::IsFileExists(std::string_view fileName) {
    const std::string root = RootPath();
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return !root.empty() && std::filesystem::exists(root + std::string(fileName), ec);
}

} // namespace wendmoor
