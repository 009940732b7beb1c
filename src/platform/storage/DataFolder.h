#pragma once
/// DataFolder: the app's persistent data folder, where saved progress, saved settings and the
/// stored settings live. On the desktop it is $XDG_DATA_HOME/wendmoor, else
/// ~/.local/share/wendmoor; the command line (--data-dir) and tests override it.

#include <filesystem>
#include <optional>

namespace wm {

class DataFolder {
public:
    /// The folder in use; empty when the platform knows none (no override, no XDG_DATA_HOME, no HOME).
    static std::filesystem::path path();
    /// Uses `folder` from now on. An empty path stands for "the platform reports no folder".
    static void setOverride(std::filesystem::path folder);
    /// Back to the machine's folder.
    static void clearOverride();
    /// The folder the environment gives ($XDG_DATA_HOME/wendmoor or $HOME/.local/share/wendmoor).
    static std::filesystem::path machineDefault();
    /// Creates path() if it is missing. False (logged) when it cannot be created or is empty.
    static bool ensureExists();
    /// Counts every change of the folder, so caches of files inside it can notice.
    static unsigned generation();

private:
    static std::optional<std::filesystem::path>& overridePath();
};

/// The app data folder in use (DataFolder::path()).
inline std::filesystem::path dataDir() {
    return DataFolder::path();
}
/// Overrides the app data folder (--data-dir, tests): DataFolder::setOverride(path).
inline void setDataDir(std::filesystem::path path) {
    DataFolder::setOverride(std::move(path));
}

} // namespace wm
