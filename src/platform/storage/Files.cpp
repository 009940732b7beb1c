#include "platform/storage/Files.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace wm {
namespace {

namespace fs = std::filesystem;

std::optional<std::size_t>& pendingFault() {
    static std::optional<std::size_t> bytes;
    return bytes;
}

/// The kill test (scripts/killtest) sets WM_KILL_IN_WRITE to "<n>": the n-th atomic write of the
/// process then kills the process dead at one of its steps (n picks which), as a power cut or a
/// killed app would stop it inside a save.
enum class KillPoint { None, AfterTemp, AfterBackup, AfterRename };

KillPoint killPointOfThisWrite() {
    static const long target = [] {
        const char* v = std::getenv("WM_KILL_IN_WRITE");
        return v ? std::strtol(v, nullptr, 10) : 0L;
    }();
    static long writes = 0;
    if (target <= 0 || ++writes != target) return KillPoint::None;
    return static_cast<KillPoint>(1 + target % 3);
}

void killIf(KillPoint here, KillPoint chosen) {
    if (here == chosen) ::kill(::getpid(), SIGKILL);
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string errnoText(const char* what, const fs::path& p) {
    return fmt::format("{} {}: {}", what, p.string(), std::strerror(errno));
}

fs::path folderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

/// Prefix of the temporary files written for `target`; leftovers of a crash share it.
std::string tempPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

fs::path tempPathFor(const fs::path& target) {
    static unsigned counter = 0;
    return folderOf(target) / fmt::format("{}{}-{}", tempPrefix(target), ::getpid(), ++counter);
}

/// Removes temporary files an interrupted write of `target` (or of its backup) left behind.
void removeLeftovers(const fs::path& target) {
    std::error_code ec;
    const std::string prefix = tempPrefix(target);
    for (const fs::directory_entry& e : fs::directory_iterator(folderOf(target), ec)) {
        if (e.path().filename().string().rfind(prefix, 0) == 0) fs::remove(e.path(), ec);
    }
}

bool writeAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// Writes `data` to a new file at `path` and flushes it to the disk.
bool writeDurable(const fs::path& path, std::string_view data, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, errnoText("cannot create", path));
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    if (!ok) setError(error, errnoText("cannot write", path));
    if (::close(fd) != 0 && ok) {
        setError(error, errnoText("cannot close", path));
        ok = false;
    }
    return ok;
}

/// Makes "<target>.bak" a copy of the current target, itself replaced atomically.
bool refreshBackup(const fs::path& target, std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(target, ec)) return true;
    const fs::path backup = backupPathFor(target);
    const fs::path temp = tempPathFor(backup);
    // A hard link shares the old text without copying it; copy where links are not supported.
    if (::link(target.c_str(), temp.c_str()) != 0) {
        std::optional<std::string> old = readFileText(target, error);
        if (!old || !writeDurable(temp, *old, error)) {
            fs::remove(temp, ec);
            return false;
        }
    }
    if (::rename(temp.c_str(), backup.c_str()) != 0) {
        setError(error, errnoText("cannot rename to", backup));
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

} // namespace

bool syncFolder(const fs::path& folder, std::string* error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errnoText("cannot open folder", folder));
        return false;
    }
    // Some file systems do not sync folders (EINVAL); the rename is still in place.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) setError(error, errnoText("cannot sync folder", folder));
    ::close(fd);
    return ok;
}

namespace {

/// Why `st` is no file to read whole, or nothing when it is one.
std::optional<std::string> notAFile(const struct stat& st, const fs::path& file, std::size_t maxBytes) {
    if (S_ISDIR(st.st_mode)) return fmt::format("{} is a folder, not a file", file.string());
    if (!S_ISREG(st.st_mode))
        return fmt::format("{} is not a regular file (a pipe, socket or device)", file.string());
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return fmt::format("{} holds {} bytes, more than the {} allowed", file.string(), st.st_size,
                           maxBytes);
    return std::nullopt;
}

} // namespace

std::optional<std::string> readFileText(const fs::path& file, std::string* error, std::size_t maxBytes) {
    // Looked at before it is opened: opening a named pipe for reading waits for a writer.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        setError(error, errnoText("cannot open", file));
        return std::nullopt;
    }
    if (std::optional<std::string> why = notAFile(st, file, maxBytes)) {
        setError(error, std::move(*why));
        return std::nullopt;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errnoText("cannot open", file));
        return std::nullopt;
    }
    // Checked again on what was opened, in case the name was replaced in between.
    std::optional<std::string> why =
        ::fstat(fd, &st) == 0 ? notAFile(st, file, maxBytes) : std::optional(errnoText("cannot read", file));
    std::string text;
    while (!why) {
        char buffer[65536];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = errnoText("cannot read", file);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes)
            why = fmt::format("{} grew past the {} bytes allowed", file.string(), maxBytes);
    }
    ::close(fd);
    if (why) {
        setError(error, std::move(*why));
        return std::nullopt;
    }
    return text;
}

bool writeFileAtomic(const fs::path& target, std::string_view data, const AtomicWriteOptions& options,
                     std::string* error) {
    removeLeftovers(target);
    if (options.keepBackup) removeLeftovers(backupPathFor(target));
    const fs::path temp = tempPathFor(target);
    if (std::optional<std::size_t> cut = pendingFault()) {
        pendingFault().reset();
        (void)writeDurable(temp, data.substr(0, std::min(*cut, data.size())), error);
        setError(error, "write interrupted (test fault)");
        return false;
    }
    const KillPoint kill = killPointOfThisWrite();
    std::error_code ec;
    if (!writeDurable(temp, data, error)) {
        fs::remove(temp, ec);
        return false;
    }
    killIf(KillPoint::AfterTemp, kill);
    // The backup is a second chance, never a condition of the save itself.
    if (std::string why; options.keepBackup && !refreshBackup(target, &why))
        log::warning("{}: the backup was not refreshed ({}); saving anyway", target.string(), why);
    killIf(KillPoint::AfterBackup, kill);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        setError(error, errnoText("cannot rename to", target));
        fs::remove(temp, ec);
        return false;
    }
    killIf(KillPoint::AfterRename, kill);
    return syncFolder(folderOf(target), error);
}

fs::path backupPathFor(const fs::path& file) {
    fs::path p = file;
    p += ".bak";
    return p;
}

std::optional<fs::path> moveFileAside(const fs::path& file, std::string* error) {
    const std::string base = file.string() + ".bad-" + timestamp();
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = fmt::format("{}-{}", base, n);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        setError(error, errnoText("cannot move aside", file));
        return std::nullopt;
    }
    (void)syncFolder(folderOf(file), nullptr);
    return aside;
}

void testing::failNextWriteAfter(std::size_t bytes) {
    pendingFault() = bytes;
}

} // namespace wm
