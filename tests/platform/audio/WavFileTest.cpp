/*
 * Encodes clips as WAV bytes and decodes them again, then damages the bytes to see what the
 * decoder skips and what it refuses. The damage is done at fixed offsets, so these tests depend on
 * encodeWav writing a plain 44-byte header with the format chunk first. Failures come back as an
 * empty result with a reason in the error text.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

// The samples rise by 1000 from -32000, so swapped or lost samples show up. From the 66th sample
// on the value no longer fits 16 bits; only the duration check below makes a clip that long.
AudioClip ramp(int channels, int rate, int frames) {
    AudioClip clip;
    clip.channels = channels;
    clip.sampleRate = rate;
    for (int i = 0; i < frames * channels; ++i)
        clip.samples.push_back(std::int16_t(i * 1000 - 32000));
    return clip;
}

// Writes the lowest byte first, as WAV files store numbers: 1000 becomes E8 03 00 00. The vector
// must already reach to at + 4, since nothing is grown here.
void putU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

TEST(WavFile, EncodedClipsDecodeToTheSameSamples) {
    for (const AudioClip& clip : {ramp(1, 22050, 50), ramp(2, 44100, 17), ramp(1, 8000, 0)}) {
        const auto bytes = encodeWav(clip);
        // 44 bytes of header and two for each sample, so the clip with no frames is the header
        // alone.
        ASSERT_EQ(bytes.size(), 44 + clip.samples.size() * 2);
        std::string error;
        const auto back = decodeWav(bytes, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->channels, clip.channels);
        EXPECT_EQ(back->sampleRate, clip.sampleRate);
        EXPECT_EQ(back->samples, clip.samples);
    }
    // Duration counts frames, not samples: 100 samples in two channels are 50 frames, which at 100
    // a second last 0.5 s.
    EXPECT_FLOAT_EQ(ramp(2, 100, 50).durationSeconds(), 0.5f);
}

TEST(WavFile, SkipsUnknownChunksIncludingTheirPadByte) {
    auto bytes = encodeWav(ramp(1, 22050, 4));
    // Insert a 3-byte "LIST" chunk (padded to 4) between the format and the data chunks.
    const std::vector<std::uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the format chunk ends: 12 bytes of RIFF header, 8 of chunk header and 16
    // of format fields. The chunk's own size says 3, so a reader that forgets the pad byte looks
    // for the next chunk one byte too early.
    bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
    std::string error;
    const auto clip = decodeWav(bytes, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples, ramp(1, 22050, 4).samples);
}

TEST(WavFile, RejectsWhatItCannotPlayWithAReason) {
    const auto good = encodeWav(ramp(1, 22050, 4));
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        const char* reason;
    };
    // The offsets follow the header layout: 8 is the WAVE mark, 12 the name of the format chunk,
    // 20 the encoding, 22 the channel count, 34 the bits per sample and 40 the data size. Spoiling
    // the name at 12 turns the format into an unknown chunk that is skipped, so the data chunk
    // comes first. Cutting at 30 ends inside the format fields, and cutting at 36 right after
    // them.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "not a RIFF/WAVE"},
        {"not WAVE", [](auto& b) { b[8] = 'X'; }, "not a RIFF/WAVE"},
        {"8-bit samples", [](auto& b) { b[34] = 8; }, "unsupported format"},
        {"compressed", [](auto& b) { b[20] = 2; }, "unsupported format"},
        {"six channels", [](auto& b) { b[22] = 6; }, "unsupported format"},
        {"data runs past the end", [](auto& b) { putU32(b, 40, 1000); }, "past the end"},
        {"truncated header", [](auto& b) { b.resize(30); }, "past the end"},
        {"header only", [](auto& b) { b.resize(12); }, "no format chunk"},
        {"no data chunk", [](auto& b) { b.resize(36); }, "no data chunk"},
        {"data before format", [](auto& b) { b[12] = 'x'; }, "before the format"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so damage does not add up.
        auto bytes = good;
        c.spoil(bytes);
        std::string error;
        EXPECT_FALSE(decodeWav(bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(WavFile, LoadErrorsNameTheFile) {
    std::string error;
    EXPECT_FALSE(loadWav("/nonexistent/Nothing.wav", error));
    EXPECT_NE(error.find("/nonexistent/Nothing.wav"), std::string::npos) << error;
}

} // namespace
} // namespace wm
