/*
 * Simulates playback on a clock that moves only when update is called. A clip's id is its place in
 * clips_ plus one, leaving 0 for failure. A voice stays in voices_ while it plays or is paused, so
 * stopping and finishing both remove it and find then returns nullptr. Starts, ends and effective
 * pause or gain changes go through record into one bounded event list.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <utility>

namespace wm {

namespace {
/// Voices a busy level has playing at once.
constexpr std::size_t kVoiceRoom = 64;
} // namespace

SilentAudioBackend::SilentAudioBackend() {
    voices_.reserve(kVoiceRoom);
    events_.reserve(kEventLimit);
}

ClipId SilentAudioBackend::addClip(std::string_view name, const AudioClip& clip) {
    if (clip.sampleRate <= 0 || clip.channels <= 0) return 0;
    clips_.push_back({std::string(name), clip.durationSeconds()});
    return ClipId(clips_.size());
}

VoiceId SilentAudioBackend::play(ClipId clip, float gain, float pitch, bool loop) {
    if (clip == 0 || clip > clips_.size()) return 0;
    Voice v;
    v.id = nextVoice_++;
    v.clip = clip;
    v.clipName = clips_[clip - 1].name;
    v.gain = gain;
    // A pitch of zero or less would keep a one-shot voice from ever reaching its clip's end.
    v.pitch = pitch > 0 ? pitch : 1.0f;
    v.loop = loop;
    voices_.push_back(v);
    record(Event::Kind::Play, v);
    return v.id;
}

void SilentAudioBackend::stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    // Recorded before the erase, which invalidates the iterator.
    record(Event::Kind::Stop, *it);
    voices_.erase(it);
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
    Voice* v = findMutable(voice);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    record(paused ? Event::Kind::Pause : Event::Kind::Resume, *v);
}

void SilentAudioBackend::setGain(VoiceId voice, float gain) {
    Voice* v = findMutable(voice);
    // Setting the gain a voice already has leaves no event.
    if (!v || v->gain == gain) return;
    v->gain = gain;
    record(Event::Kind::Gain, *v);
}

void SilentAudioBackend::update(float realDeltaSeconds) {
    if (realDeltaSeconds <= 0) return;
    for (Voice& v : voices_) {
        if (v.paused) continue;
        const float duration = clips_[v.clip - 1].duration;
        v.position += realDeltaSeconds * v.pitch;
        if (v.loop && duration > 0) {
            // Subtracting keeps the overshoot: in a 1 s clip, 0.9 advanced by 0.25 gives 1.15 and
            // wraps to 0.15. A zero duration is kept out above because this loop would not end.
            while (v.position >= duration)
                v.position -= duration;
        }
    }
    std::erase_if(voices_, [&](const Voice& v) {
        const bool done = !v.loop && v.position >= clips_[v.clip - 1].duration;
        if (done) record(Event::Kind::Finish, v);
        return done;
    });
}

const SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

SilentAudioBackend::Voice* SilentAudioBackend::findMutable(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).find(voice));
}

void SilentAudioBackend::record(Event::Kind kind, const Voice& v) {
    // Dropping the oldest half at once, 2048 of 4096, means the remaining events are shifted once
    // per 2048 records, not on each one.
    if (events_.size() >= kEventLimit)
        events_.erase(events_.begin(), events_.begin() + std::ptrdiff_t(kEventLimit / 2));
    events_.push_back({kind, v.id, v.clipName, v.gain});
}

int SilentAudioBackend::audibleCount(std::string_view clipName) const {
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [&](const Voice& v) { return v.clipName == clipName && !v.paused; }));
}

} // namespace wm
