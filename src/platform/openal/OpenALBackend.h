#pragma once
/// OpenALBackend: plays the toolkit's voices on an audio device, one AL source per voice and
/// one AL buffer per clip. Only windowed builds link it; the rest use the silent backend.
/// One at a time: it makes its context the current one. Main thread only.

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace wm {

class OpenALBackend : public AudioBackend {
public:
    /// Opens the named device (the default one when empty) and makes a context on it.
    /// nullptr with `error` saying why when no device opens — e.g. a machine with no sound
    /// card; the caller falls back to the silent backend.
    static std::unique_ptr<OpenALBackend> open(std::string& error, const std::string& deviceName = {});
    ~OpenALBackend() override;

    const char* name() const override { return "openal"; }
    ClipId addClip(std::string_view name, const AudioClip& clip) override;
    VoiceId play(ClipId clip, float gain, float pitch, bool loop) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setGain(VoiceId voice, float gain) override;
    bool isPlaying(VoiceId voice) const override;
    void update(float realDeltaSeconds) override;

private:
    struct Device;
    struct Voice {
        VoiceId id;
        unsigned source;
    };
    explicit OpenALBackend(std::unique_ptr<Device> device);
    const Voice* find(VoiceId voice) const;
    void release(const Voice& v);

    std::unique_ptr<Device> device_;
    std::vector<unsigned> buffers_; // ClipId - 1 → AL buffer
    std::vector<Voice> voices_;
    VoiceId nextVoice_ = 1;
};

/// Installs an OpenAL backend on the default device as the audio output; when no device
/// opens, logs one line saying why and installs the silent backend. True when a device opened.
bool installOpenALOutput(const std::string& deviceName = {});

} // namespace wm
