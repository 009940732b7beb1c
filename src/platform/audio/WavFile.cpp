/*
 * Converts clips to and from RIFF/WAVE bytes in memory, assembling numbers low byte first so that
 * the host's byte order does not matter. Decoding walks the chunks from byte 12, remembers the
 * format chunk and returns at the first data chunk, so the format has to come earlier. The get
 * helpers and hasTag check no bounds; decodeWav establishes the range before it calls them.
 */
#include "platform/audio/WavFile.h"

#include <fmt/format.h>
#include <fstream>
#include <iterator>

namespace wm {
namespace {

// Low byte first: 0x0000AC44 is written as 44 AC 00 00.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}

std::uint32_t getU32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before its shift; as a plain int, a high byte of 128 or more shifted by
    // 24 would not fit.
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t getU16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}
bool hasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

struct Format {
    std::uint16_t code = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
};

} // namespace

std::vector<std::uint8_t> encodeWav(const AudioClip& clip) {
    const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    const auto channels = std::uint16_t(clip.channels);
    const auto rate = std::uint32_t(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 8 less than the file: 100
    // samples make 200 data bytes, 236 here and 244 in all.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, channels);
    putU32(out, rate);
    // Bytes per second, then bytes per frame: stereo at 44100 Hz gives 176400 and 4.
    putU32(out, rate * channels * 2);
    putU16(out, std::uint16_t(channels * 2));
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (std::int16_t s : clip.samples)
        putU16(out, std::uint16_t(s));
    return out;
}

std::optional<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = getU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared with the bytes left, because body + size could overflow where size_t has 32
        // bits. The loop condition keeps the subtraction from going below zero.
        if (size > bytes.size() - body) {
            error = fmt::format("chunk at byte {} runs past the end of the file", at);
            return std::nullopt;
        }
        if (hasTag(bytes, at, "fmt ")) {
            // The fields read below end at byte 15 of the chunk; longer format chunks are accepted
            // and their extra bytes ignored.
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            format = {getU16(bytes, body), getU16(bytes, body + 2), getU16(bytes, body + 14),
                      getU32(bytes, body + 4)};
            haveFormat = true;
        } else if (hasTag(bytes, at, "data")) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return std::nullopt;
            }
            if (format.code != 1 || format.bits != 16 || format.channels < 1 || format.channels > 2 ||
                format.rate == 0 || format.rate > 192000) {
                error = fmt::format("unsupported format (code {}, {} bits, {} channels, {} Hz); expected "
                                    "16-bit PCM, mono or stereo",
                                    format.code, format.bits, format.channels, format.rate);
                return std::nullopt;
            }
            AudioClip clip;
            clip.sampleRate = int(format.rate);
            clip.channels = format.channels;
            const std::size_t frameBytes = std::size_t(format.channels) * 2;
            // Only whole frames are kept: 10 bytes of stereo hold 2 frames of 4 bytes, so 4
            // samples, and the last 2 bytes are dropped.
            const std::size_t count = (size / frameBytes) * format.channels;
            clip.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                clip.samples[i] = std::int16_t(getU16(bytes, body + 2 * i));
            return clip;
        }
        // A chunk of 25 bytes is followed by one padding byte, so the next header starts 26 bytes
        // after the body.
        at = body + size + (size & 1u); // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::optional<AudioClip> loadWav(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be opened", file.string());
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto clip = decodeWav(bytes, why);
    if (!clip) error = fmt::format("{}: {}", file.string(), why);
    return clip;
}

} // namespace wm
