/*
 * Sends each log line to the live captures, to standard error and to an append-mode file. One
 * shared state keeps these listeners behind a mutex, and changing them recomputes the lowest level
 * anyone hears. heard() reads that level without locking, so unheard lines can be dropped before
 * they are formatted. write() then decides under the lock: captures and the file take every level,
 * while the echo has its own threshold.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace wm {
namespace {

struct LogState {
    std::mutex mutex;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::string filePath;
    std::FILE* file = nullptr;
    std::vector<LogCapture*> captures;
    /// The lowest level anyone hears: kept in step with the fields above by every setter (under
    /// the mutex), read without it.
    std::atomic<int> lowestHeard{static_cast<int>(LogLevel::Info)};

    void refresh() {
        // One above Error means that nobody listens, so even errors go unheard. With the echo at
        // Warning the result is 2; opening a capture lowers it to 0, as captures want Debug lines
        // too.
        int lowest = static_cast<int>(LogLevel::Error) + 1;
        if (!captures.empty() || file)
            lowest = static_cast<int>(LogLevel::Debug);
        else if (echo)
            lowest = static_cast<int>(echoLevel);
        // Relaxed order is enough because the number is only a filter: write() looks at the real
        // fields again under the mutex.
        lowestHeard.store(lowest, std::memory_order_relaxed);
    }
};

LogState& state() {
    // Built on first use, so static initialisers elsewhere can already log.
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}

} // namespace

void log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures)
        c->lines_.push_back({level, std::string(text)});
    if (s.echo && level >= s.echoLevel) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
    }
}

bool log::heard(LogLevel level) {
    return static_cast<int>(level) >= state().lowestHeard.load(std::memory_order_relaxed);
}

void log::setEcho(bool on) {
    std::lock_guard lock(state().mutex);
    state().echo = on;
    state().refresh();
}

void log::setEchoLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().echoLevel = level;
    state().refresh();
}

void log::setFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    s.filePath = path;
    s.refresh();
}

LogCapture::LogCapture() {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
    state().refresh();
}

LogCapture::~LogCapture() {
    std::lock_guard lock(state().mutex);
    auto& c = state().captures;
    // Done under the mutex, so write() cannot be adding to this capture while it goes away.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    state().refresh();
}

bool LogCapture::contains(std::string_view needle) const {
    return count(needle) > 0;
}

int LogCapture::count(std::string_view needle) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(needle) != std::string::npos;
    }));
}

bool LogCapture::hasErrors() const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [](const LogLine& l) { return l.level == LogLevel::Error; });
}

} // namespace wm
