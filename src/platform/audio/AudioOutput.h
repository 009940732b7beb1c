#pragma once
/// AudioOutput: the process-wide choice of audio backend and of the folders clips are read
/// from. Apps set them at start-up (a windowed build installs its device backend, or the
/// silent one when no device opens); until then everything plays into a silent backend.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace wm::audio_output {

/// Makes `backend` the one new toolkits play into (nullptr puts a fresh silent one back).
void install(std::shared_ptr<AudioBackend> backend);
/// The installed backend (a silent one when none was installed).
std::shared_ptr<AudioBackend> backend();

/// Folders searched, in order, for the file of a clip key ("Audio/Collect" → Audio/Collect.wav).
void setClipFolders(std::vector<std::filesystem::path> folders);
const std::vector<std::filesystem::path>& clipFolders();
/// The clip of a key from the first folder that has its file; nothing (with a logged error
/// naming the key and the problem) when no folder has it or the file is bad.
std::optional<AudioClip> loadClip(std::string_view clipKey);

} // namespace wm::audio_output
