#pragma once
/// The engine log: plain text lines. Everything the game and the runtime report goes here;
/// tests capture the lines with LogCapture and assert on them.

#include <fmt/format.h>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

/// Debug lines are the game's own chatter (what a trigger touched, which handler started the
/// run): kept in captures and the log file, echoed only when asked for (`--verbose`).
enum class LogLevel { Debug, Info, Warning, Error };

/// One received log line.
struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

/// Writes one line. Main thread and other threads alike (lines are serialised).
void write(LogLevel level, std::string_view text);

/// Whether a line of `level` would reach anyone (a capture, the log file or the echo): the
/// game reports adverts and events as it plays, and a line nobody keeps is not worth formatting.
bool heard(LogLevel level);
inline bool debugHeard() {
    return heard(LogLevel::Debug);
}

/// Formats and writes one line, only when someone hears it; a short line is formatted on the
/// stack.
template <class... Args> void line(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
    if (!heard(level)) return;
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), f, std::forward<Args>(args)...);
    write(level, std::string_view(text.data(), text.size()));
}

template <class... Args> void debug(fmt::format_string<Args...> f, Args&&... args) {
    line(LogLevel::Debug, f, std::forward<Args>(args)...);
}
template <class... Args> void info(fmt::format_string<Args...> f, Args&&... args) {
    line(LogLevel::Info, f, std::forward<Args>(args)...);
}
template <class... Args> void warning(fmt::format_string<Args...> f, Args&&... args) {
    line(LogLevel::Warning, f, std::forward<Args>(args)...);
}
template <class... Args> void error(fmt::format_string<Args...> f, Args&&... args) {
    line(LogLevel::Error, f, std::forward<Args>(args)...);
}

/// Whether lines also go to standard error (on by default; the simulator turns it off).
void setEcho(bool on);
/// Lines at or above this level reach standard error (Info unless set).
void setEchoLevel(LogLevel level);
/// Also append every line to this file ("" stops it).
void setFile(const std::string& path);

} // namespace log

/// Collects every line written while it lives (nesting allowed). For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// Whether some line contains `needle`.
    bool contains(std::string_view needle) const;
    /// How many lines contain `needle`.
    int count(std::string_view needle) const;
    bool hasErrors() const;
    void clear() { lines_.clear(); }

private:
    friend void log::write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

} // namespace wm
