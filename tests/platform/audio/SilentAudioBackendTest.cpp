/*
 * Plays clips without sound on a simulated clock and checks when voices advance, wrap, finish and
 * disappear. Clips are made in memory with a chosen length, and the clock moves only through
 * update(), so the timing is the same on every run. The backend also keeps a list of events, which
 * the tests read for what happened to voices that are already gone.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>
#include <string>

namespace wm {
namespace {

// One second at the default rate gives 1000 samples. The product is cut down to a whole number of
// samples.
AudioClip clipOfSeconds(float seconds, int rate = 1000) {
    AudioClip clip;
    clip.sampleRate = rate;
    clip.samples.assign(std::size_t(seconds * float(rate)), 0);
    return clip;
}

// Moves time in small steps as a running game would, in whole steps only: 0.25 s takes three steps
// of 0.1. The 1e-4 margin absorbs rounding, since a sum of steps just short of the target would
// otherwise cause one step too many.
void advance(SilentAudioBackend& b, float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step)
        b.update(step);
}

TEST(SilentAudioBackend, OneShotVoicesFinishWhenTheirClipWouldEnd) {
    struct Case {
        float pitch;
        float playsFor; // seconds of real time
    };
    // Pitch scales the speed of playback: a clip of 1 s takes 0.5 s at pitch 2 and 2 s at pitch
    // 0.5.
    for (const Case c : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 2.0f}}) {
        SilentAudioBackend b;
        const ClipId clip = b.addClip("one", clipOfSeconds(1.0f));
        const VoiceId v = b.play(clip, 0.5f, c.pitch, false);
        ASSERT_NE(v, 0u);
        // Stops one step before the expected end and then takes that step, so finishing too early
        // fails as well as finishing too late.
        advance(b, c.playsFor - 0.1f);
        EXPECT_TRUE(b.isPlaying(v)) << "pitch " << c.pitch;
        advance(b, 0.1f);
        EXPECT_FALSE(b.isPlaying(v)) << "pitch " << c.pitch;
        EXPECT_EQ(b.events().back().kind, SilentAudioBackend::Event::Kind::Finish);
    }
}

TEST(SilentAudioBackend, PausedVoicesHoldTheirPlaceAndLoopsGoOnUntilStopped) {
    SilentAudioBackend b;
    const ClipId clip = b.addClip("one", clipOfSeconds(1.0f));
    const VoiceId shot = b.play(clip, 1, 1, false);
    const VoiceId loop = b.play(clip, 1, 1, true);
    advance(b, 0.5f);
    b.setPaused(shot, true);
    EXPECT_EQ(b.audibleCount("one"), 1);
    // Five seconds is far longer than the clip, so a paused voice that still advanced would have
    // finished by now.
    advance(b, 5.0f);
    ASSERT_TRUE(b.isPlaying(shot)) << "a paused voice does not advance";
    EXPECT_NEAR(b.find(shot)->position, 0.5f, 1e-4f);
    ASSERT_TRUE(b.isPlaying(loop));
    EXPECT_LT(b.find(loop)->position, 1.0f) << "loops wrap around";
    b.setPaused(shot, false);
    // The voice was paused half way through its 1 s clip, so another 0.5 s ends it.
    advance(b, 0.5f);
    EXPECT_FALSE(b.isPlaying(shot));
    b.stop(loop);
    EXPECT_FALSE(b.isPlaying(loop));
    b.stop(loop); // stopping twice is harmless
    EXPECT_TRUE(b.voices().empty());
}

// An id of 0 means "none", both as a failed result and as an argument. Calls with ids that were
// never handed out must leave no event behind.
TEST(SilentAudioBackend, UnknownClipsAndVoicesAreIgnored) {
    SilentAudioBackend b;
    EXPECT_EQ(b.play(0, 1, 1, false), 0u);
    EXPECT_EQ(b.play(7, 1, 1, false), 0u);
    b.setGain(42, 1);
    b.setPaused(42, true);
    b.stop(42);
    EXPECT_TRUE(b.events().empty());
    AudioClip broken;
    // A clip without a sample rate has no length in seconds, so it is refused when added and gets
    // the id 0.
    broken.sampleRate = 0;
    EXPECT_EQ(b.addClip("broken", broken), 0u);
}

TEST(SilentAudioBackend, VoicesAndEventsKeepLongClipNamesWhileMoreClipsArrive) {
    SilentAudioBackend b;
    const ClipId first = b.addClip("Audio/AVeryLongClipNameIndeed", clipOfSeconds(0.05f));
    const VoiceId voice = b.play(first, 0.5f, 1, true);
    // Enough clips after it that a list of names would have moved.
    for (int i = 0; i < 200; ++i)
        b.addClip("Audio/Another/LongerThanAShortString/" + std::to_string(i), clipOfSeconds(1.0f));
    // Ids count up from 1: the first clip has 1 and the 200 after it have 2 to 201, so this one is
    // the clip whose name ends in 199.
    const ClipId last = ClipId(201);
    b.play(last, 1, 1, false);
    b.stop(voice);
    ASSERT_EQ(b.voices().size(), 1u);
    EXPECT_EQ(b.voices()[0].clipName, "Audio/Another/LongerThanAShortString/199");
    // Two plays and one stop. The stop event must still name its clip, although the voice it was
    // about no longer exists.
    ASSERT_EQ(b.events().size(), 3u);
    EXPECT_EQ(b.events()[0].clipName, "Audio/AVeryLongClipNameIndeed");
    EXPECT_EQ(b.events()[2].kind, SilentAudioBackend::Event::Kind::Stop);
    EXPECT_EQ(b.events()[2].clipName, "Audio/AVeryLongClipNameIndeed");
    EXPECT_EQ(b.audibleCount("Audio/Another/LongerThanAShortString/199"), 1);
}

} // namespace
} // namespace wm
