/*
 * Drives the audio toolkit by item, category and music track, and reads the result from the silent
 * backend underneath, where each voice's gain, pause state and position can be seen. Control goes
 * from AudioSystem through the clip loader, which counts its calls, to the backend, which hands
 * back voice ids. Time passes only through update(), so clips end at exact moments without any
 * waiting. The fixture keeps its own reference to the backend, so voices can be looked up even
 * after the toolkit is gone.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/SilentAudioBackend.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <map>

namespace wm {
namespace {

/// A toolkit over a silent backend: two music tracks and three sounds with clips of known
/// lengths made in memory.
class AudioSystemTest : public ::testing::Test {
protected:
    // Item fields are name, clip, category, volume, pitch and loop. "tune" at 0.5 and "beep" at
    // 0.8 have volumes other than 1, so a gain that forgets the item volume is noticed.
    AudioSystemTest() {
        container.categories = {{"Music", 100}, {"Sound", 100}};
        container.items = {{"tune", "Audio/tune", "Music", 0.5f, 1, true},
                           {"other", "Audio/other", "Music", 1, 1, true},
                           {"beep", "Audio/beep", "Sound", 0.8f, 1, false},
                           {"boom", "Audio/boom", "Sound", 1, 1, false},
                           {"hum", "Audio/hum", "Sound", 1, 1, true}};
        // The loader stands in for the clip folders and counts each request by key, which is how
        // the tests see whether a clip was read again.
        audio = std::make_unique<AudioSystem>(container, backend, [this](std::string_view key) {
            ++loads[std::string(key)];
            std::optional<AudioClip> clip;
            if (key == "Audio/missing") return clip;
            clip.emplace();
            clip->sampleRate = 1000;
            // At 1000 samples a second, 2000 samples last 2 s and 500 last 0.5 s.
            clip->samples.assign(key == "Audio/boom" ? 2000 : 500, 0); // boom 2 s, the rest 0.5 s
            return clip;
        });
    }

    // Null once a voice has stopped or finished, so callers must check before they read its
    // fields.
    const SilentAudioBackend::Voice* voice(VoiceId id) const { return backend->find(id); }
    // Requires the voice to exist as well as not to be paused, so a voice that was stopped by
    // mistake does not count as audible.
    bool audible(VoiceId id) const { return voice(id) && !voice(id)->paused; }

    AudioContainer container;
    std::shared_ptr<SilentAudioBackend> backend = std::make_shared<SilentAudioBackend>();
    // Declared before the toolkit, whose loader writes here through the captured fixture. Members
    // are destroyed in reverse order, so the toolkit goes first.
    std::map<std::string, int> loads;
    std::unique_ptr<AudioSystem> audio;
};

// The category volume is a percentage: "beep" at 0.8 with factor 0.5 has gain 0.4, and 0.1 once
// "Sound" is set to 25.
TEST_F(AudioSystemTest, GainIsItemVolumeTimesFactorTimesCategoryVolume) {
    const VoiceId beep = audio->play("beep", 0.5f);
    const VoiceId tune = audio->playMusic("tune");
    EXPECT_FLOAT_EQ(voice(beep)->gain, 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(voice(tune)->gain, 0.5f);

    EXPECT_TRUE(audio->setCategoryVolume("Sound", 25));
    EXPECT_FLOAT_EQ(voice(beep)->gain, 0.8f * 0.5f * 0.25f) << "playing voices follow their category";
    EXPECT_FLOAT_EQ(voice(tune)->gain, 0.5f) << "other categories are untouched";
    EXPECT_FLOAT_EQ(voice(audio->play("boom"))->gain, 0.25f) << "new voices start at the category volume";

    // A volume far below one percent must survive unrounded: 0.01 percent is a factor of 0.0001.
    audio->setCategoryVolume("Music", 0.01f);
    EXPECT_FLOAT_EQ(audio->categoryVolume("Music"), 0.01f);
    EXPECT_FLOAT_EQ(voice(tune)->gain, 0.5f * 0.0001f);

    // Values beyond the range are clamped to 0 and 100, not refused.
    audio->setCategoryVolume("Sound", 250);
    EXPECT_FLOAT_EQ(audio->categoryVolume("Sound"), 100);
    audio->setCategoryVolume("Sound", -3);
    EXPECT_FLOAT_EQ(audio->categoryVolume("Sound"), 0);
    // The capture starts only here, so the line it finds must come from the unknown category.
    LogCapture capture;
    EXPECT_FALSE(audio->setCategoryVolume("Voice", 50));
    EXPECT_TRUE(capture.contains("Voice"));
    EXPECT_FLOAT_EQ(audio->categoryVolume("Voice"), 0);
}

// Every row plays the same four voices, does one thing and then checks all four, so an action that
// reaches too far fails just as one that reaches too little does.
TEST_F(AudioSystemTest, StopPauseAndResumeReachExactlyTheirVoices) {
    // This order is shared by the columns of the table and the list of ids below; a new voice must
    // be added at the same place in all of them.
    enum Who { Tune, Beep1, Beep2, Boom, Count };
    struct Case {
        const char* what;
        std::function<void(AudioSystem&)> act;
        bool stopped[Count];
        bool paused[Count];
    };
    const Case cases[] = {
        {"stop item", [](AudioSystem& a) { a.stop("beep"); }, {0, 1, 1, 0}, {0, 0, 0, 0}},
        {"pause item", [](AudioSystem& a) { a.pause("beep"); }, {0, 0, 0, 0}, {0, 1, 1, 0}},
        {"stop category", [](AudioSystem& a) { a.stopCategory("Sound"); }, {0, 1, 1, 1}, {0, 0, 0, 0}},
        {"pause category", [](AudioSystem& a) { a.pauseCategory("Sound"); }, {0, 0, 0, 0}, {0, 1, 1, 1}},
        {"stop music category", [](AudioSystem& a) { a.stopCategory("Music"); }, {1, 0, 0, 0}, {0, 0, 0, 0}},
        {"stop music", [](AudioSystem& a) { a.stopMusic(); }, {1, 0, 0, 0}, {0, 0, 0, 0}},
        {"pause music", [](AudioSystem& a) { a.pauseMusic(); }, {0, 0, 0, 0}, {1, 0, 0, 0}},
        {"stop all", [](AudioSystem& a) { a.stopAll(); }, {1, 1, 1, 1}, {0, 0, 0, 0}},
        {"pause all", [](AudioSystem& a) { a.pauseAll(); }, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"stop unknown", [](AudioSystem& a) { a.stop("nope"); }, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The cases share one toolkit, so the voices of the previous row must go first. Starting
        // anew also shows that a pause does not stick to its category: the row after "pause
        // category" expects its new sounds unpaused.
        audio->stopAll();
        const VoiceId ids[Count] = {audio->playMusic("tune"), audio->play("beep"), audio->play("beep"),
                                    audio->play("boom")};
        c.act(*audio);
        for (int i = 0; i < Count; ++i) {
            EXPECT_EQ(voice(ids[i]) == nullptr, c.stopped[i]) << c.what << ", voice " << i;
            // A stopped voice is no longer in the backend, and looking up its pause state would go
            // through a null pointer.
            if (!c.stopped[i]) {
                EXPECT_EQ(voice(ids[i])->paused, c.paused[i]) << c.what << ", voice " << i;
            }
        }
    }
}

// Pauses everything, then resumes piece by piece, checking after each step that the voices not
// named stay paused. A narrower resume is enough to undo pauseAll for the voices it reaches.
TEST_F(AudioSystemTest, ResumeUndoesTheMatchingPauseOnly) {
    const VoiceId tune = audio->playMusic("tune");
    const VoiceId beep = audio->play("beep");
    const VoiceId boom = audio->play("boom");
    audio->pauseAll();
    audio->resume("beep");
    EXPECT_TRUE(audible(beep));
    EXPECT_FALSE(audible(boom));
    audio->resumeMusic();
    EXPECT_TRUE(audible(tune));
    EXPECT_FALSE(audible(boom));
    // Music plays again and "boom" is still paused at this point, so the two categories swap
    // states, and the resume of "Sound" must leave the music paused.
    audio->pauseCategory("Music");
    audio->resumeCategory("Sound");
    EXPECT_TRUE(audible(boom));
    EXPECT_FALSE(audible(tune));
    audio->resumeAll();
    EXPECT_TRUE(audible(tune));
}

// There is one music slot: a new track stops the old voice before it takes its place, and
// stopMusic() empties the slot to voice 0 and an empty name.
TEST_F(AudioSystemTest, PlayingMusicReplacesTheCurrentTrack) {
    const VoiceId first = audio->playMusic("tune");
    EXPECT_EQ(audio->musicItem(), "tune");
    const VoiceId second = audio->playMusic("other");
    EXPECT_FALSE(backend->isPlaying(first));
    EXPECT_EQ(audio->musicVoice(), second);
    EXPECT_EQ(audio->musicItem(), "other");
    const VoiceId again = audio->playMusic("other");
    EXPECT_NE(again, second) << "asking again restarts it from the start";
    // Counted in the backend and again in the toolkit, so a voice that one of them forgot would
    // show as a difference.
    EXPECT_EQ(backend->audibleCount("Audio/other"), 1);
    EXPECT_EQ(audio->playingCount("other"), 1);
    // The name has to be looked up before the current track is stopped, or a wrong name would
    // silence the music.
    EXPECT_EQ(audio->playMusic("nope"), 0u);
    EXPECT_EQ(audio->musicItem(), "other") << "an unknown track leaves the music alone";
    audio->stopMusic();
    EXPECT_EQ(audio->musicItem(), "");
    EXPECT_EQ(audio->musicVoice(), 0u);
}

// All clips here last 0.5 s. After one update of 0.3 s the two beeps are still playing; after the
// second the clock stands at 0.6 s and they are gone, while the looping items carry on.
TEST_F(AudioSystemTest, SoundsOverlapAndFinishByTime) {
    const VoiceId a = audio->play("beep");
    const VoiceId b = audio->play("beep");
    audio->playMusic("tune");
    const VoiceId hum = audio->play("hum");
    EXPECT_NE(a, b);
    EXPECT_EQ(audio->playingCount("beep"), 2) << "no limit on simultaneous instances";
    audio->update(0.3f);
    EXPECT_TRUE(audio->isPlaying("beep"));
    audio->update(0.3f);
    EXPECT_FALSE(audio->isPlaying("beep")) << "0.5 s clips end after 0.6 s";
    EXPECT_TRUE(audio->isPlaying("tune")) << "the looping track goes on";
    EXPECT_TRUE(backend->isPlaying(hum));
    EXPECT_EQ(loads["Audio/beep"], 1) << "a clip is loaded once";
}

TEST_F(AudioSystemTest, UnknownItemsAndMissingClipsPlayNothing) {
    LogCapture capture;
    EXPECT_EQ(audio->play("nope"), 0u);
    EXPECT_TRUE(capture.contains("\"nope\""));

    // A copy with one more item and a second toolkit on the same backend, so the fixture's own
    // container stays as the other tests expect it.
    AudioContainer c = container;
    c.items.push_back({"gone", "Audio/missing", "Sound", 1, 1, false});
    // Counts the request before it fails, so the number of attempts can be checked.
    AudioSystem withMissing(c, backend, [this](std::string_view key) -> std::optional<AudioClip> {
        ++loads[std::string(key)];
        return std::nullopt;
    });
    // Played twice on purpose: the first failure has to be remembered, or each play would go back
    // to the loader.
    EXPECT_EQ(withMissing.play("gone"), 0u);
    EXPECT_EQ(withMissing.play("gone"), 0u);
    EXPECT_EQ(loads["Audio/missing"], 1) << "a missing clip is not looked for on every play";
    EXPECT_FALSE(withMissing.isPlaying("gone"));
}

TEST_F(AudioSystemTest, PreloadingACategoryReadsItsClipsOnceAndNoOthers) {
    audio->preload("Sound");
    // Comparing the whole map proves two things at once: each "Sound" clip was read once, and no
    // other key was requested.
    EXPECT_EQ(loads, (std::map<std::string, int>{{"Audio/beep", 1}, {"Audio/boom", 1}, {"Audio/hum", 1}}))
        << "the music is not read ahead";
    audio->preload("Sound");
    const VoiceId beep = audio->play("beep");
    EXPECT_TRUE(audible(beep));
    EXPECT_EQ(loads["Audio/beep"], 1) << "neither a second preload nor the first play reads it again";
    audio->playMusic("tune");
    EXPECT_EQ(loads["Audio/tune"], 1);
    audio->preload("Nothing");
    // Three sounds and the one track played since make four keys; an unknown category adds none.
    EXPECT_EQ(loads.size(), 4u);
}

// The backend is shared and outlives the toolkit, so voices left in it would play on with nobody
// to stop them. The count of two beforehand makes the empty list meaningful.
TEST_F(AudioSystemTest, DestroyingTheToolkitStopsItsVoices) {
    audio->playMusic("tune");
    audio->play("beep");
    ASSERT_EQ(backend->voices().size(), 2u);
    audio.reset();
    EXPECT_TRUE(backend->voices().empty());
}

} // namespace
} // namespace wm
