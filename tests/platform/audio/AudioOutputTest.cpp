/*
 * Loads clips by key through the global audio output, from an ordered list of folders, and checks
 * which file wins and what is logged on failure. The fixture writes real files for each test,
 * registers the two folders, and clears the list afterwards because it is shared by the whole
 * process. A last test, without the fixture, covers what happens when no backend is given.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include <fstream>
#include <gtest/gtest.h>

namespace wm {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since an ofstream does not make them and would write nothing.
void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// Two clip folders: "Audio/a" only in the second, "Audio/b" in both (different lengths),
/// "Audio/bad" a broken file in the first.
class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Files left by an earlier run would otherwise still be found by key.
        fs::remove_all(root);
        AudioClip shortClip, longClip;
        // The lengths tell the copies apart: 10 samples means the clip came from folder "one", 20
        // that it came from "two".
        shortClip.samples.assign(10, 1);
        longClip.samples.assign(20, 2);
        writeBytes(root / "one/Audio/b.wav", encodeWav(shortClip));
        // Only the first four bytes of a WAV header, so the file is found but cannot be decoded.
        writeBytes(root / "one/Audio/bad.wav", {'R', 'I', 'F', 'F'});
        writeBytes(root / "two/Audio/a.wav", encodeWav(longClip));
        writeBytes(root / "two/Audio/b.wav", encodeWav(longClip));
        audio_output::setClipFolders({root / "one", root / "two"});
    }
    void TearDown() override { audio_output::setClipFolders({}); }

    // One folder per test: the suite's tests may run at the same time in separate processes.
    const fs::path root = fs::path(WM_BINARY_DIR) / "audio-output-test" /
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(AudioOutputTest, ClipsComeFromTheFirstFolderThatHasThem) {
    LogCapture capture;
    ASSERT_TRUE(audio_output::loadClip("Audio/a"));
    EXPECT_EQ(audio_output::loadClip("Audio/a")->samples.size(), 20u);
    EXPECT_EQ(audio_output::loadClip("Audio/b")->samples.size(), 10u);
    // Passing over folder "one", which has no "Audio/a", is normal and must not log anything.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(AudioOutputTest, MissingAndBrokenClipsAreLoggedByKey) {
    LogCapture capture;
    EXPECT_FALSE(audio_output::loadClip("Audio/none"));
    EXPECT_TRUE(capture.contains("Audio/none load fail"));
    EXPECT_FALSE(audio_output::loadClip("Audio/bad"))
        << "a broken file does not fall through to later folders";
    EXPECT_TRUE(capture.contains("Audio/bad load fail"));
    EXPECT_TRUE(capture.contains("bad.wav")) << "the error names the file";
}

TEST(AudioOutput, InstallingNothingPutsASilentBackendBack) {
    // Null does not leave the output without a backend: backend() can still be called through
    // afterwards.
    audio_output::install(nullptr);
    ASSERT_NE(audio_output::backend(), nullptr);
    EXPECT_STREQ(audio_output::backend()->name(), "silent");
}

} // namespace
} // namespace wm
