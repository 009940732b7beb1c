#pragma once
/// Whole-file reads and crash-safe whole-file writes. Every file the game writes goes through
/// writeFileAtomic: the new text goes to a temporary file in the same folder, is flushed to the
/// disk, and is then renamed over the old file, so a reader sees either the old or the new
/// text — never a part of one — even when the process or the machine stops half way.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wm {

struct AtomicWriteOptions {
    /// Before replacing an existing file, keep its current text as backupPathFor(target).
    bool keepBackup = false;
};

/// The whole file as bytes; nothing (and `error` set) when it cannot be read, is no regular file
/// (a folder, a named pipe or a device is refused without being opened for reading) or holds more
/// than `maxBytes`.
std::optional<std::string> readFileText(const std::filesystem::path& file, std::string* error = nullptr,
                                        std::size_t maxBytes = static_cast<std::size_t>(-1));

/// Replaces `target` with `data`: temporary file in the same folder, write, fsync, rename over
/// the target, fsync the folder. The folder must exist. False (and `error` set) on failure, in
/// which case the target is unchanged. A backup that cannot be kept is logged and does not stop
/// the write.
bool writeFileAtomic(const std::filesystem::path& target, std::string_view data,
                     const AtomicWriteOptions& options = {}, std::string* error = nullptr);

/// Flushes a folder's entries (new names, renames) to the disk. False (and `error` set) when it
/// cannot be opened or synced.
bool syncFolder(const std::filesystem::path& folder, std::string* error = nullptr);

/// "<file>.bak": the previous generation kept by writeFileAtomic with keepBackup.
std::filesystem::path backupPathFor(const std::filesystem::path& file);

/// Renames a damaged file aside to "<file>.bad-<YYYYMMDD-HHMMSS>" (with "-2", "-3", … when that
/// name is taken) so that it is kept for inspection but no longer read. The new path, or nothing
/// (and `error` set) when it cannot be moved.
std::optional<std::filesystem::path> moveFileAside(const std::filesystem::path& file,
                                                   std::string* error = nullptr);

namespace testing {
/// Makes the next writeFileAtomic stop after `bytes` bytes of the temporary file, as if the
/// process died there: the temporary file is left behind and the call returns false.
void failNextWriteAfter(std::size_t bytes);
} // namespace testing

} // namespace wm
