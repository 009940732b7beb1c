/*
 * Plays named items through a backend and keeps a list of the voices it started, so that they can
 * be stopped, paused or changed in volume by item, by category or as music. A play call finds the
 * item, loads its clip on first use, works out the gain and records the new voice. Voices refer to
 * items by index, so the container's item list must not change after construction. The owner calls
 * update regularly, which lets the backend end finished voices before they are dropped here.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioOutput.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace wm {

AudioSystem::AudioSystem(AudioContainer container, std::shared_ptr<AudioBackend> backend, ClipSource source)
    : container_(std::move(container)), backend_(std::move(backend)), source_(std::move(source)) {
    // The installed backend is taken once, so a later install does not move this system to another
    // one.
    if (!backend_) backend_ = audio_output::backend();
    if (!source_) source_ = [](std::string_view key) { return audio_output::loadClip(key); };
    // categoryVolumes_ runs parallel to container_.categories: the same index means the same
    // category. The authored volumes stay unchanged in the container.
    for (const auto& c : container_.categories)
        categoryVolumes_.push_back(std::clamp(c.volume, 0.0f, AudioContainer::kMaxCategoryVolume));
    // Enough for good, since clipFor adds at most one entry per distinct clip key.
    clips_.reserve(container_.items.size());
    voices_.reserve(kReservedVoices);
}

// Loads clips ahead so that the first play need not wait for a file. An unknown category matches
// nothing and gives no warning.
void AudioSystem::preload(std::string_view category) {
    for (const AudioItemDef& item : container_.items)
        if (item.category == category) clipFor(item);
}

AudioSystem::~AudioSystem() {
    // The backend is shared and may outlive this object, so looping voices would otherwise play on
    // with nobody to stop them.
    stopAll();
}

std::optional<std::size_t> AudioSystem::itemIndex(std::string_view name, const char* action) const {
    for (std::size_t i = 0; i < container_.items.size(); ++i)
        if (container_.items[i].name == name) return i;
    log::warning("audio: cannot {} \"{}\": no such audio item", action, name);
    return std::nullopt;
}

ClipId AudioSystem::clipFor(const AudioItemDef& item) {
    // Items that name the same clip share one loaded copy.
    for (const auto& c : clips_)
        if (c.key == item.clip) return c.id;
    ClipId id = 0;
    if (auto clip = source_(item.clip)) {
        id = backend_->addClip(item.clip, *clip);
        if (id == 0) log::error("{} load fail: the {} audio backend refused it", item.clip, backend_->name());
    }
    // Failures are stored too, with id 0, so a bad clip is loaded and logged once and not on each
    // play.
    clips_.push_back({item.clip, id});
    return id;
}

// Multiplies item volume, the voice's own factor and the category share: 0.8 * 0.5 * 50 / 100
// gives 0.2. A negative factor gives silence, and so does a category that is not in the list.
float AudioSystem::gainOf(const Voice& v) const {
    const AudioItemDef& item = container_.items[v.item];
    float category = 0;
    for (std::size_t i = 0; i < container_.categories.size(); ++i)
        if (container_.categories[i].name == item.category) category = categoryVolumes_[i];
    return std::max(0.0f, item.volume * v.factor) * category / AudioContainer::kMaxCategoryVolume;
}

VoiceId AudioSystem::start(std::size_t item, float factor, bool music) {
    // Clears ended voices here as well, so many plays between two updates do not pile up entries.
    forgetFinished();
    const AudioItemDef& def = container_.items[item];
    const ClipId clip = clipFor(def);
    if (clip == 0) return 0;
    // The voice is filled in before it has an id because gainOf needs its item and factor. It
    // joins the list only once the backend has started it.
    Voice v{0, item, factor, music};
    v.id = backend_->play(clip, gainOf(v), def.pitch, def.loop);
    if (v.id == 0) return 0;
    voices_.push_back(v);
    return v.id;
}

VoiceId AudioSystem::play(std::string_view item, float volumeFactor) {
    const auto index = itemIndex(item, "play");
    return index ? start(*index, volumeFactor, false) : 0;
}

VoiceId AudioSystem::playMusic(std::string_view item, float volumeFactor) {
    const auto index = itemIndex(item, "play music");
    if (!index) return 0;
    // Comes after the name check, so an unknown item leaves the current music playing. Stopping
    // first keeps at most one music voice in the list.
    stopMusic();
    return start(*index, volumeFactor, true);
}

void AudioSystem::forEach(const std::function<bool(const Voice&)>& match,
                          const std::function<void(VoiceId)>& act) {
    // act must not add or remove voices, as that would disturb the loop; removal goes through
    // stopWhere.
    for (const Voice& v : voices_)
        if (match(v)) act(v.id);
}

void AudioSystem::stopWhere(const std::function<bool(const Voice&)>& match) {
    // Stops and forgets in one pass; the predicate runs once per voice, so each match is stopped
    // once.
    std::erase_if(voices_, [&](const Voice& v) {
        if (!match(v)) return false;
        backend_->stop(v.id);
        return true;
    });
}

void AudioSystem::stop(std::string_view item) {
    // The same item may be playing several times over; all of its voices are stopped.
    stopWhere([&](const Voice& v) { return container_.items[v.item].name == item; });
}
void AudioSystem::pause(std::string_view item) {
    forEach([&](const Voice& v) { return container_.items[v.item].name == item; },
            [&](VoiceId id) { backend_->setPaused(id, true); });
}
void AudioSystem::resume(std::string_view item) {
    forEach([&](const Voice& v) { return container_.items[v.item].name == item; },
            [&](VoiceId id) { backend_->setPaused(id, false); });
}
void AudioSystem::stopCategory(std::string_view category) {
    stopWhere([&](const Voice& v) { return inCategory(v, category); });
}
void AudioSystem::pauseCategory(std::string_view category) {
    forEach([&](const Voice& v) { return inCategory(v, category); },
            [&](VoiceId id) { backend_->setPaused(id, true); });
}
void AudioSystem::resumeCategory(std::string_view category) {
    forEach([&](const Voice& v) { return inCategory(v, category); },
            [&](VoiceId id) { backend_->setPaused(id, false); });
}
void AudioSystem::stopMusic() {
    stopWhere([](const Voice& v) { return v.music; });
}
void AudioSystem::pauseMusic() {
    forEach([](const Voice& v) { return v.music; }, [&](VoiceId id) { backend_->setPaused(id, true); });
}
void AudioSystem::resumeMusic() {
    forEach([](const Voice& v) { return v.music; }, [&](VoiceId id) { backend_->setPaused(id, false); });
}
void AudioSystem::stopAll() {
    stopWhere([](const Voice&) { return true; });
}
void AudioSystem::pauseAll() {
    forEach([](const Voice&) { return true; }, [&](VoiceId id) { backend_->setPaused(id, true); });
}
void AudioSystem::resumeAll() {
    // Pauses are not counted or layered: this also resumes voices that were paused singly or by
    // category beforehand.
    forEach([](const Voice&) { return true; }, [&](VoiceId id) { backend_->setPaused(id, false); });
}

bool AudioSystem::setCategoryVolume(std::string_view category, float volume) {
    for (std::size_t i = 0; i < container_.categories.size(); ++i) {
        if (container_.categories[i].name != category) continue;
        // Stored before the loop because gainOf reads it from there. A volume of 130 becomes 100,
        // and voices started later use the stored value too.
        categoryVolumes_[i] = std::clamp(volume, 0.0f, AudioContainer::kMaxCategoryVolume);
        for (const Voice& v : voices_)
            if (inCategory(v, category)) backend_->setGain(v.id, gainOf(v));
        return true;
    }
    log::warning("audio: cannot set the volume of \"{}\": no such category", category);
    return false;
}

float AudioSystem::categoryVolume(std::string_view category) const {
    for (std::size_t i = 0; i < container_.categories.size(); ++i)
        if (container_.categories[i].name == category) return categoryVolumes_[i];
    // An unknown category reads the same as a silent one.
    return 0;
}

int AudioSystem::playingCount(std::string_view item) const {
    return int(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        // Asks the backend as well, since a voice may have ended without being dropped from the
        // list yet. Paused voices count as playing.
        return container_.items[v.item].name == item && backend_->isPlaying(v.id);
    }));
}

std::string AudioSystem::musicItem() const {
    for (const Voice& v : voices_)
        if (v.music && backend_->isPlaying(v.id)) return container_.items[v.item].name;
    return {};
}

VoiceId AudioSystem::musicVoice() const {
    for (const Voice& v : voices_)
        if (v.music && backend_->isPlaying(v.id)) return v.id;
    return 0;
}

void AudioSystem::update(float realDeltaSeconds) {
    // The backend goes first, so voices that end in this step are forgotten in the same call.
    backend_->update(realDeltaSeconds);
    forgetFinished();
}

void AudioSystem::forgetFinished() {
    // Paused voices still count as playing and stay, so they can be resumed. Since a backend never
    // reuses ids, an old id cannot be mistaken for a newer voice.
    std::erase_if(voices_, [&](const Voice& v) { return !backend_->isPlaying(v.id); });
}

} // namespace wm
