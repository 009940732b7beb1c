/*
 * Plays clips through an OpenAL device and manages that device's lifetime. open() makes the device
 * and then its context, and only a working pair becomes a backend, which installOpenALOutput()
 * hands to the audio output. Clips become buffers that last as long as the backend, while play()
 * gives each sound its own source, listed as a voice until stop() or update() removes it. update()
 * has to be called regularly, because isPlaying() only asks whether the voice is still listed.
 */
#include "platform/openal/OpenALBackend.h"

#include "platform/audio/AudioOutput.h"
#include "platform/log/Log.h"

#include <al.h>
#include <alc.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace wm {
namespace {

/// While it lives, standard error goes nowhere: the sound library and the system's sound
/// layers below it print their device probing there ("Unknown PCM", "cannot find card"),
/// which tells a player nothing. A failure is still reported through our own log.
/// `WM_AUDIO_VERBOSE=1` keeps the noise for whoever debugs a sound card.
class QuietStandardError {
public:
    QuietStandardError() {
        // Any non-empty value keeps the noise, even "0". Leaving early keeps saved_ at -1, which
        // tells the destructor there is nothing to restore.
        if (const char* keep = std::getenv("WM_AUDIO_VERBOSE"); keep && *keep) return;
        // The last 0 means a level already set in the environment is kept.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        // Whatever was buffered meanwhile must go to the null device before the real stream is put
        // back.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

} // namespace

// Owns the device and its context, so an early return from open() frees whatever had been made by
// then. The context goes first, since it belongs to the device.
struct OpenALBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ~Device() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenALBackend> OpenALBackend::open(std::string& error, const std::string& deviceName) {
    auto device = std::make_unique<Device>();
    {
        // The redirection affects the whole process, so it covers only the opening call and ends
        // before any failure is reported.
        const QuietStandardError quiet;
        device->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    }
    if (!device->device) {
        error = deviceName.empty() ? std::string("no audio device could be opened")
                                   : fmt::format("the audio device \"{}\" could not be opened", deviceName);
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || alcMakeContextCurrent(device->context) != ALC_TRUE) {
        error = fmt::format("the audio device opened but no context could be made on it (ALC error {:#x})",
                            unsigned(alcGetError(device->device)));
        return nullptr;
    }
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(device)));
}

OpenALBackend::OpenALBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

OpenALBackend::~OpenALBackend() {
    // AL calls act on the current context, so this one must be current before sources and buffers
    // are deleted. device_ is destroyed after this body and outlives them.
    alcMakeContextCurrent(device_->context);
    // Sources go before buffers: OpenAL refuses to delete a buffer that a source still uses.
    for (const Voice& v : voices_)
        release(v);
    if (!buffers_.empty()) alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
}

ClipId OpenALBackend::addClip(std::string_view name, const AudioClip& clip) {
    if (clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0) return 0;
    // Reading the error also clears it, so the check below sees only what this clip caused.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.samples.data(), ALsizei(clip.samples.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
        log::error("{}: the audio device refused the clip (AL error {:#x})", name, unsigned(err));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.push_back(buffer);
    // The id is the buffer's position plus one, which leaves 0 free to mean failure: the first
    // clip gets 1 and play() reads buffers_[0]. Removing or reordering buffers would make ids
    // already handed out point at other clips.
    return ClipId(buffers_.size());
}

VoiceId OpenALBackend::play(ClipId clip, float gain, float pitch, bool loop) {
    if (clip == 0 || clip > buffers_.size()) return 0;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0; // out of sources: the sound is dropped
    alSourcei(source, AL_BUFFER, ALint(buffers_[clip - 1]));
    alSourcef(source, AL_GAIN, std::max(0.0f, gain));
    // OpenAL accepts only positive pitches, so zero, negative and NaN values play at normal speed.
    alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE); // the container sits at the listener
    alSourcePlay(source);
    voices_.push_back({nextVoice_++, source});
    return voices_.back().id;
}

const OpenALBackend::Voice* OpenALBackend::find(VoiceId voice) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

void OpenALBackend::release(const Voice& v) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
}

void OpenALBackend::stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    release(*it);
    voices_.erase(it);
}

void OpenALBackend::setPaused(VoiceId voice, bool paused) {
    const Voice* v = find(voice);
    if (!v) return;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // The state is checked because playing a source that already plays restarts it from the
    // beginning, and playing a stopped one would sound it again.
    if (paused && state == AL_PLAYING) alSourcePause(v->source);
    if (!paused && state == AL_PAUSED) alSourcePlay(v->source);
}

void OpenALBackend::setGain(VoiceId voice, float gain) {
    if (const Voice* v = find(voice)) alSourcef(v->source, AL_GAIN, std::max(0.0f, gain));
}

bool OpenALBackend::isPlaying(VoiceId voice) const {
    // A paused voice counts as playing, and so does a finished one until the next update().
    return find(voice) != nullptr;
}

void OpenALBackend::update(float /*realDeltaSeconds*/) {
    std::erase_if(voices_, [&](const Voice& v) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // Paused sources are kept, and looping ones do not stop by themselves, so those need
        // stop().
        if (state != AL_STOPPED) return false;
        alDeleteSources(1, &v.source);
        return true;
    });
}

bool installOpenALOutput(const std::string& deviceName) {
    std::string error;
    std::shared_ptr<OpenALBackend> backend = OpenALBackend::open(error, deviceName);
    if (!backend) {
        log::info("audio: {}; playing silently", error);
        audio_output::install(nullptr);
        return false;
    }
    audio_output::install(std::move(backend));
    return true;
}

} // namespace wm
