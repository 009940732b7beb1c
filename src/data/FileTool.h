#pragma once
/// FileTool: whole text files directly in the app's data folder. Every write is atomic and keeps
/// the previous text as "<file>.bak", so a crash never leaves a half-written file and one earlier
/// generation survives for recovery.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wendmoor {

class FileTool {
public:
    /// The data folder with a trailing "/". When the platform reports no folder, an ordinary log
    /// line says so and the folder remembered under the stored setting "DataPath" is used; a
    /// known folder is remembered there the first time. "" when neither is known (files are then
    /// neither read nor written).
    static std::string RootPath();
    /// Replaces the file with `info` followed by a line break. False (logged) when it fails.
    static bool createORwriteFile(std::string_view fileName, std::string_view info);
    /// Everything in the file; nothing (with the error's message logged) when it cannot be read,
    /// is no regular file, or holds more than `maxBytes`.
    static std::optional<std::string> ReadAllFile(std::string_view fileName,
                                                  std::size_t maxBytes = static_cast<std::size_t>(-1));
    static bool IsFileExists(std::string_view fileName);

    static constexpr const char* kDataPathSetting = "DataPath";
};

} // namespace wendmoor
