#pragma once
/// AudioBackend: where audio items end up. The toolkit decides what plays and how loud; a
/// backend only holds clips and voices. Implementations: SilentAudioBackend (simulator, tests)
/// and the OpenAL one of windowed builds.

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <string_view>

namespace wm {

/// A loaded clip; 0 is "no clip".
using ClipId = std::uint32_t;
/// One playing instance of a clip; 0 is "no voice". Ids are never reused by a backend.
using VoiceId = std::uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Short name for logs ("silent", "openal").
    virtual const char* name() const = 0;
    /// Takes a copy of the clip; 0 when it cannot be loaded. `name` is for logs and records.
    virtual ClipId addClip(std::string_view name, const AudioClip& clip) = 0;
    /// Starts the clip from its beginning at once; gain is linear (1 = as recorded), pitch a
    /// playback-rate factor. 0 when nothing could be started.
    virtual VoiceId play(ClipId clip, float gain, float pitch, bool loop) = 0;
    /// Ends the voice; later calls with its id do nothing.
    virtual void stop(VoiceId voice) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void setGain(VoiceId voice, float gain) = 0;
    /// True while the voice has not finished or been stopped (a paused voice is still playing).
    virtual bool isPlaying(VoiceId voice) const = 0;
    /// Once per frame with the real time elapsed: finished one-shot voices end here.
    virtual void update(float realDeltaSeconds) = 0;
};

} // namespace wm
