#pragma once
/// SilentAudioBackend: plays nothing but keeps what would play. Voices advance with the time
/// given to update (scaled by their pitch), so one-shot sounds finish when their clip would
/// have ended and loops go on until stopped. The simulator and the tests use it. A voice and an
/// event name their clip by a view of the clip's name, which lives as long as the backend: a
/// sound started while the game plays allocates nothing.

#include "platform/audio/AudioBackend.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class SilentAudioBackend : public AudioBackend {
public:
    /// What a voice is doing now.
    struct Voice {
        VoiceId id = 0;
        ClipId clip = 0;
        std::string_view clipName;
        float gain = 1, pitch = 1;
        bool loop = false, paused = false;
        /// Seconds into the clip.
        float position = 0;
    };
    /// One call that reached the backend, in order.
    struct Event {
        enum class Kind { Play, Stop, Pause, Resume, Gain, Finish };
        Kind kind;
        VoiceId voice;
        std::string_view clipName;
        float gain;
    };

    SilentAudioBackend();

    const char* name() const override { return "silent"; }
    ClipId addClip(std::string_view name, const AudioClip& clip) override;
    VoiceId play(ClipId clip, float gain, float pitch, bool loop) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setGain(VoiceId voice, float gain) override;
    bool isPlaying(VoiceId voice) const override { return find(voice) != nullptr; }
    void update(float realDeltaSeconds) override;

    /// The voice, or nullptr once it finished or was stopped.
    const Voice* find(VoiceId voice) const;
    /// Voices still playing (paused ones included), in start order.
    const std::vector<Voice>& voices() const { return voices_; }
    /// Voices of the clip that are playing and not paused.
    int audibleCount(std::string_view clipName) const;
    /// The calls since the last clearEvents; only the latest kEventLimit are kept, so a long
    /// simulated run does not grow without bound.
    const std::vector<Event>& events() const { return events_; }
    static constexpr std::size_t kEventLimit = 4096;
    void clearEvents() { events_.clear(); }

private:
    struct Clip {
        std::string name;
        float duration;
    };
    Voice* findMutable(VoiceId voice);
    void record(Event::Kind kind, const Voice& v);

    /// A deque, so that adding a clip moves no name a voice or an event views.
    std::deque<Clip> clips_;
    std::vector<Voice> voices_;
    std::vector<Event> events_;
    VoiceId nextVoice_ = 1;
};

} // namespace wm
