/*
 * Opens OpenAL devices, on machines that may or may not have one. A device name that cannot exist
 * gives the failure path everywhere: no backend, a reason in the error text, and a silent output
 * in its place. The default device is tried last and either passes a short play, pause and stop
 * sequence or skips the test.
 */
#include "platform/openal/OpenALBackend.h"

#include "platform/audio/AudioOutput.h"
#include "platform/log/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string_view>

namespace wm {
namespace {

// open() reports failure through a null result and the error text, which repeats the device name
// that was asked for.
TEST(OpenALBackend, ADeviceThatDoesNotOpenIsReportedNotThrown) {
    std::string error;
    const auto backend = OpenALBackend::open(error, "wendmoor: no such device");
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find("no such device"), std::string::npos) << error;
}

TEST(OpenALBackend, WithoutADeviceTheOutputFallsBackToSilentWithOneLine) {
    LogCapture capture;
    EXPECT_FALSE(installOpenALOutput("wendmoor: no such device"));
    EXPECT_STREQ(audio_output::backend()->name(), "silent");
    // Asserted before the line is read, since indexing an empty list would be undefined.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("playing silently"), std::string::npos);
}

// The default device exists on some machines and not on others: either it opens and plays,
// or it fails with a reason.
TEST(OpenALBackend, TheDefaultDeviceOpensAndPlaysOrSaysWhyNot) {
    std::string error;
    const auto backend = OpenALBackend::open(error);
    if (!backend) {
        EXPECT_FALSE(error.empty());
        // With ALSOFT_DRIVERS set to "null" a device is always there, so a failure to open is a
        // real one and must not be hidden by the skip.
        const char* drivers = std::getenv("ALSOFT_DRIVERS");
        ASSERT_FALSE(drivers && std::string_view(drivers) == "null") << "the null device always opens";
        GTEST_SKIP() << "no audio device here: " << error;
    }
    AudioClip clip;
    clip.samples.assign(22050, 0);
    const ClipId id = backend->addClip("quiet", clip);
    ASSERT_NE(id, 0u);
    // Gain 0 keeps the test inaudible. Looping keeps the voice from finishing by itself, so only
    // stop() can end it and the checks do not depend on timing.
    const VoiceId voice = backend->play(id, 0.0f, 1.0f, true);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend->isPlaying(voice));
    backend->setPaused(voice, true);
    backend->update(0.1f);
    EXPECT_TRUE(backend->isPlaying(voice)) << "paused is not finished";
    backend->stop(voice);
    EXPECT_FALSE(backend->isPlaying(voice));
    EXPECT_EQ(backend->play(99, 1, 1, false), 0u);
}

} // namespace
} // namespace wm
