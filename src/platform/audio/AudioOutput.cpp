/*
 * Holds one process-wide state, made on first use, with the audio backend and the clip folders.
 * Loading a clip walks the folders in their given order. The state has no lock, so changes must
 * not overlap with use from another thread.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

namespace wm::audio_output {
namespace {

struct State {
    std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
    std::vector<std::filesystem::path> folders;
};

State& state() {
    static State* s = new State(); // lives as long as the app: toolkits may outlive statics
    return *s;
}

} // namespace

void install(std::shared_ptr<AudioBackend> backend) {
    // Systems that already hold the previous backend keep it alive and go on playing into it.
    state().backend = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
}

std::shared_ptr<AudioBackend> backend() {
    return state().backend;
}

void setClipFolders(std::vector<std::filesystem::path> folders) {
    state().folders = std::move(folders);
}

const std::vector<std::filesystem::path>& clipFolders() {
    return state().folders;
}

std::optional<AudioClip> loadClip(std::string_view clipKey) {
    for (const auto& folder : state().folders) {
        // The extension is appended, not replaced, so a key "Hit.v2" looks for "Hit.v2.wav".
        const std::filesystem::path file = folder / (std::string(clipKey) + ".wav");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::string error;
        if (auto clip = loadWav(file, error)) return clip;
        log::error("{} load fail: {}", clipKey, error);
        // A file that exists but cannot be read ends the search; later folders are not tried as a
        // fallback.
        return std::nullopt;
    }
    log::error("{} load fail: no file {}.wav in the clip folders", clipKey, clipKey);
    return std::nullopt;
}

} // namespace wm::audio_output
