// The shipped audio container and the sounds our builder synthesises for it.

#include "SynthSounds.h"
#include "audio/AudioMgr.h"
#include "platform/audio/AudioContainer.h"
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace wendmoor {
namespace {

// Parsing has exceptions turned off, so malformed JSON arrives as a discarded value instead of
// throwing. A failed load is recorded with its error text, and the caller gets an empty container,
// so its own checks fail normally instead of reading an empty optional.
wm::AudioContainer shippedContainer() {
    std::ifstream in(WM_SOURCE_DIR "/content/resources/Audio/AudioContainer.json");
    std::string error;
    auto c = wm::AudioContainer::fromJson(nlohmann::json::parse(in, nullptr, false), "AudioContainer", error);
    EXPECT_TRUE(c) << error;
    return c.value_or(wm::AudioContainer{});
}

// The match is exact and case-sensitive. The pointer leads into the caller's vector, so it holds
// only while that vector lives and does not grow; null means there is no such clip.
const wm::synth::NamedClip* findClip(const std::vector<wm::synth::NamedClip>& all, std::string_view name) {
    for (const auto& c : all)
        if (c.name == name) return &c;
    return nullptr;
}

TEST(AudioContent, EveryMemberHasAnItemInItsCategoryWithASynthesisedClip) {
    const wm::AudioContainer c = shippedContainer();
    const auto clips = wm::synth::synthesiseAll();
    struct Expect {
        std::string name;
        const char* category;
    };
    std::vector<Expect> expected;
    // Expectations come from the enum lists, so a new member without an item fails here by name.
    for (SoundName s : kAllSoundNames)
        expected.push_back({soundNameText(s), AudioMgr::kSoundCategory});
    for (MusicName m : kAllMusicNames)
        expected.push_back({musicNameText(m), AudioMgr::kMusicCategory});
    ASSERT_NE(c.category("Music"), nullptr);
    ASSERT_NE(c.category("Sound"), nullptr);
    for (const Expect& e : expected) {
        const wm::AudioItemDef* item = c.item(e.name);
        ASSERT_NE(item, nullptr) << e.name;
        EXPECT_EQ(item->category, e.category) << e.name;
        EXPECT_EQ(item->loop, std::string_view(e.category) == AudioMgr::kMusicCategory) << e.name;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. It has to stop the test on failure, because the next line cuts off exactly
        // those six characters: "Audio/Strike" becomes "Strike".
        ASSERT_EQ(item->clip.rfind("Audio/", 0), 0u) << e.name;
        EXPECT_NE(findClip(clips, item->clip.substr(6)), nullptr) << e.name << " has no synthesised clip";
    }
    // Each expected name was found above, so a larger count here means the container holds an item
    // that no enum member reaches.
    EXPECT_EQ(c.items.size(), expected.size()) << "no item without a member";
}

TEST(AudioContent, NamesAndMembersMapBothWays) {
    for (SoundName s : kAllSoundNames)
        EXPECT_EQ(soundNameFromText(soundNameText(s)), s);
    for (MusicName m : kAllMusicNames)
        EXPECT_EQ(musicNameFromText(musicNameText(m)), m);
    // The trailing space matters: lookup does not trim its input.
    EXPECT_EQ(soundNameFromText("Collect "), std::nullopt);
    EXPECT_EQ(soundNameFromText(""), std::nullopt);
    EXPECT_EQ(musicNameFromText("Run"), std::nullopt);
    EXPECT_STREQ(soundNameText(SoundName(99)), "");
}

TEST(AudioContent, SynthesisIsDeterministicAndTheBuildWroteThatOutput) {
    // Two runs in one process must agree sample for sample before either is compared with the file
    // on disk. A mismatch there then points at a stale or different build output, not at random
    // synthesis.
    const auto first = wm::synth::synthesiseAll();
    const auto second = wm::synth::synthesiseAll();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].name, second[i].name);
        EXPECT_EQ(first[i].clip.samples, second[i].clip.samples) << first[i].name;
        const std::string file = fmt::format("{}/content-gen/Audio/{}.wav", WM_BINARY_DIR, first[i].name);
        // Binary mode keeps the bytes untranslated, which the byte-for-byte comparison with a
        // fresh encoding needs.
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file << " was not built";
        const std::vector<std::uint8_t> built((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(built, wm::encodeWav(first[i].clip)) << file;
    }
}

TEST(AudioContent, SynthesisedClipsAreAudibleUnclippedAndDecodable) {
    for (const auto& [name, clip] : wm::synth::synthesiseAll()) {
        std::string error;
        const auto decoded = wm::decodeWav(wm::encodeWav(clip), error);
        ASSERT_TRUE(decoded) << name << ": " << error;
        EXPECT_EQ(decoded->sampleRate, wm::synth::kSampleRate);
        int peak = 0;
        double energy = 0;
        for (std::int16_t s : clip.samples) {
            peak = std::max(peak, std::abs(int(s)));
            // The sum is kept in double because three full-scale squares would already overflow a
            // 32-bit int.
            energy += double(s) * s;
        }
        // The lower bound of 1 avoids dividing zero by zero for a clip without samples.
        const double rms = std::sqrt(energy / double(std::max<std::size_t>(1, clip.samples.size())));
        EXPECT_GT(peak, 8000) << name << " is too quiet";
        EXPECT_LT(peak, 32000) << name << " clips";
        EXPECT_GT(rms, 300) << name << " is nearly silent";
        const float seconds = clip.durationSeconds();
        if (name == "bg_music") {
            EXPECT_GE(seconds, 20.0f);
            EXPECT_LE(seconds, 30.0f);
            // The loop seam must not jump more than the largest step inside the track.
            int largestStep = 0;
            for (std::size_t i = 1; i < clip.samples.size(); ++i)
                largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
            // When the track loops, the last sample is followed by the first. With a largest inner
            // step of 900, an end at 400 and a start at -300 differ by 700 and pass.
            EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largestStep) << "seam clicks";
        } else {
            EXPECT_GT(seconds, 0.03f) << name;
            EXPECT_LT(seconds, 2.0f) << name << " is too long for an effect";
            // An effect begins and ends against silence, so its outer samples must lie close to
            // zero; 200 is about 0.6 percent of full scale.
            EXPECT_LT(std::abs(int(clip.samples.front())), 200) << name << " starts with a click";
            EXPECT_LT(std::abs(int(clip.samples.back())), 200) << name << " ends with a click";
        }
    }
}

} // namespace
} // namespace wendmoor
