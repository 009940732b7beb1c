#pragma once
/// RIFF/WAVE reading and writing for 16-bit PCM clips (the format our sound builder writes).

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wm {

/// The bytes of a canonical 44-byte-header PCM WAVE file holding the clip.
std::vector<std::uint8_t> encodeWav(const AudioClip& clip);

/// Parses a WAVE file image: 16-bit PCM, 1 or 2 channels, any sample rate. Unknown chunks are
/// skipped. Nothing (and `error` says why) when the data is not such a file.
std::optional<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, std::string& error);

/// Reads and parses a WAVE file; the error names the file.
std::optional<AudioClip> loadWav(const std::filesystem::path& file, std::string& error);

} // namespace wm
