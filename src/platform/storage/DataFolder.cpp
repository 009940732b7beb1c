/*
 * Resolves the app's data folder and creates it on demand. An override wins over the environment,
 * and the result is not cached, so path() follows a new override at once. The override and the
 * change counter live in function-local statics, which every caller shares.
 */
#include "platform/storage/DataFolder.h"

#include "platform/log/Log.h"
#include "platform/storage/Files.h"

#include <cstdlib>
#include <system_error>

namespace wm {
namespace {

unsigned& generationCounter() {
    static unsigned g = 0;
    return g;
}

std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path p(value);
    // Relative values are invalid by the base-directory rules and are ignored.
    return p.is_absolute() ? p : std::filesystem::path{};
}

} // namespace

std::optional<std::filesystem::path>& DataFolder::overridePath() {
    static std::optional<std::filesystem::path> p;
    return p;
}

std::filesystem::path DataFolder::machineDefault() {
    // An unset, empty or relative XDG_DATA_HOME comes back as an empty path, so HOME is tried
    // next.
    if (auto xdg = fromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / "wendmoor";
    if (auto home = fromEnvironment("HOME"); !home.empty()) return home / ".local" / "share" / "wendmoor";
    return {};
}

std::filesystem::path DataFolder::path() {
    // An override holding an empty path still counts as set, so the environment is not consulted.
    if (overridePath()) return *overridePath();
    return machineDefault();
}

void DataFolder::setOverride(std::filesystem::path folder) {
    overridePath() = std::move(folder);
    // Goes up even when the same folder is set again.
    ++generationCounter();
}

void DataFolder::clearOverride() {
    overridePath().reset();
    ++generationCounter();
}

unsigned DataFolder::generation() {
    return generationCounter();
}

bool DataFolder::ensureExists() {
    const std::filesystem::path p = path();
    if (p.empty()) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) return true;
    // The first folder that is missing: from there down every new name must reach the disk.
    std::filesystem::path first = p;
    while (first.has_parent_path() && first.parent_path() != first &&
           !std::filesystem::exists(first.parent_path(), ec))
        first = first.parent_path();
    std::filesystem::create_directories(p, ec);
    if (ec) {
        log::error("{}: cannot create the data folder: {}", p.string(), ec.message());
        return false;
    }
    // Syncs parents from the deepest up: with only /home/a present, `first` is /home/a/.local, so
    // share, .local and /home/a are flushed in turn.
    for (std::filesystem::path folder = p;; folder = folder.parent_path()) {
        const std::filesystem::path parent = folder.has_parent_path() ? folder.parent_path() : ".";
        // A failed sync only warns, since the folder already exists and can be used.
        if (std::string error; !syncFolder(parent, &error)) log::warning("{}", error);
        if (folder == first || !folder.has_parent_path() || folder.parent_path() == folder) break;
    }
    return true;
}

} // namespace wm
