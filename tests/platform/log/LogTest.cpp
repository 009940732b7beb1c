/*
 * Checks who hears a log line and that a line without a listener costs no formatting. The echo, a
 * capture and a file are the three listeners, and each test switches them on or off. An argument
 * that counts its own formatting shows whether the work was done. The log's settings are shared by
 * the whole program, so the fixture silences them before each test and restores them afterwards.
 */
#include "platform/log/Log.h"

#include "platform/storage/Files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace wm {
namespace {

/// Counts how often it is formatted: a debug line nobody hears must not format its arguments.
struct Counted {
    // A pointer, because the formatter receives the argument as const and still has to count.
    int* formatted;
};

} // namespace
} // namespace wm

// A specialization has to stand in a namespace that encloses fmt, which is why wm is closed above
// and opened again below.
template <> struct fmt::formatter<wm::Counted> : fmt::formatter<int> {
    auto format(const wm::Counted& c, fmt::format_context& ctx) const {
        // Counts first and prints the new value, so the text of a line also tells how many times
        // the argument has been formatted.
        return fmt::formatter<int>::format(++*c.formatted, ctx);
    }
};

namespace wm {
namespace {

class DebugLines : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEcho(false);
        log::setFile("");
    }
    // Leaves the echo on at Info, so later tests in the same program do not inherit the silence.
    void TearDown() override {
        log::setFile("");
        log::setEchoLevel(LogLevel::Info);
        log::setEcho(true);
    }
    int formatted = 0;
};

TEST_F(DebugLines, ALineNobodyHearsIsNotFormatted) {
    log::debug("unheard {}", Counted{&formatted});
    log::info("unheard {}", Counted{&formatted});
    log::warning("unheard {}", Counted{&formatted});
    log::error("unheard {}", Counted{&formatted});
    EXPECT_EQ(formatted, 0) << "with the echo off and no capture or file, no level is heard";
}

TEST_F(DebugLines, TheEchoHearsItsLevelAndAbove) {
    struct Case {
        LogLevel echoLevel;
        LogLevel line;
        bool heard;
    };
    // A line is heard when its level is at least the echo's: with the echo at Warning, Info is
    // dropped and Warning passes.
    const Case cases[] = {
        {LogLevel::Info, LogLevel::Debug, false},     {LogLevel::Info, LogLevel::Info, true},
        {LogLevel::Info, LogLevel::Error, true},      {LogLevel::Warning, LogLevel::Info, false},
        {LogLevel::Warning, LogLevel::Warning, true}, {LogLevel::Error, LogLevel::Warning, false},
        {LogLevel::Debug, LogLevel::Debug, true},
    };
    log::setEcho(true);
    for (const Case& c : cases) {
        log::setEchoLevel(c.echoLevel);
        formatted = 0;
        log::line(c.line, "echoed {}", Counted{&formatted});
        EXPECT_EQ(formatted, c.heard ? 1 : 0)
            << "echo level " << static_cast<int>(c.echoLevel) << ", line " << static_cast<int>(c.line);
        EXPECT_EQ(log::heard(c.line), c.heard);
    }
}

TEST_F(DebugLines, ALongLineIsWrittenWhole) {
    LogCapture capture;
    const std::string longWord(2000, 'x');
    log::info("{}:{}", longWord, 7);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, longWord + ":7");
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
}

TEST_F(DebugLines, EachListenerStillHearsThem) {
    {
        // Listens for as long as it lives; the closing brace is what ends the capture.
        LogCapture capture;
        log::debug("captured {}", Counted{&formatted});
        EXPECT_TRUE(capture.contains("captured 1"));
    }
    log::debug("after the capture {}", Counted{&formatted});
    EXPECT_EQ(formatted, 1) << "the capture's end leaves nobody listening";

    const std::filesystem::path file =
        std::filesystem::path(WM_BINARY_DIR) / "test-data" / "DebugLines" / "log.txt";
    // Clears the folder first, so that text from an earlier run cannot satisfy the search below.
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    log::setFile(file.string());
    log::debug("to the file {}", Counted{&formatted});
    // Ends the file log before the text is read back.
    log::setFile("");
    // The number is 2 because the capture took the first formatting and the unheard line in
    // between took none.
    EXPECT_NE(readFileText(file).value_or("").find("to the file 2"), std::string::npos);

    log::setEcho(true);
    log::setEchoLevel(LogLevel::Debug);
    EXPECT_TRUE(log::debugHeard()) << "--verbose echoes debug lines";
    log::setEchoLevel(LogLevel::Info);
    EXPECT_FALSE(log::debugHeard());
}

} // namespace
} // namespace wm
