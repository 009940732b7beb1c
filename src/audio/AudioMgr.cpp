/*
 * Plays the game's music and sounds through one manager, which owns an audio system built from a
 * JSON container and steps it each frame. Instance() creates the manager on first use, on an
 * object that survives scene loads, or a detached one when no engine is running. Requests by enum
 * or by text end as text ids in the audio system, and the by-name calls first check that the text
 * is a known name. The sound switch in the settings record decides whether sound requests go
 * through and sets the volume of both categories, while music requests pass regardless of it.
 */
#include "audio/AudioMgr.h"

#include "data/PlayerSettingData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace wendmoor {
namespace {

constexpr const char* kContainerResource = "Audio/AudioContainer";

// Asked through get() at each use: when g_kept answers null, Instance() builds a new manager and
// sets both again.
wm::Ref<AudioMgr> g_kept;
wm::Ref<wm::SceneObject> g_pool;

/// The container's configuration; an empty one with both categories when the resource is
/// missing or bad (logged), so the game goes on without sound.
wm::AudioContainer loadContainer() {
    wm::AudioContainer fallback;
    // Both categories are present even here, so the volume calls on the fallback still name
    // categories that exist.
    fallback.categories = {{AudioMgr::kMusicCategory, AudioMgr::kVolumeOn},
                           {AudioMgr::kSoundCategory, AudioMgr::kVolumeOn}};
    const auto text = wm::AssetDatabase::instance().loadResourceText(kContainerResource);
    if (!text) {
        wm::log::error("{} load fail", kContainerResource);
        return fallback;
    }
    // With exceptions turned off, bad text comes back as a discarded value, which the next check
    // turns into a logged fallback.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        wm::log::error("{} load fail: not valid JSON", kContainerResource);
        return fallback;
    }
    std::string error;
    auto container = wm::AudioContainer::fromJson(doc, kContainerResource, error);
    if (!container) {
        wm::log::error("{} load fail: {}", kContainerResource, error);
        return fallback;
    }
    return std::move(*container);
}

} // namespace

// Returns the kept manager if there is one, otherwise builds it. With an engine the new object is
// made persistent and loaded before it is published in g_kept, so later callers get a manager that
// is ready.
AudioMgr& AudioMgr::Instance() {
    if (AudioMgr* kept = g_kept.get()) return *kept;
    wm::Engine* engine = wm::Engine::current();
    if (!engine) {
        // Not stored in g_kept, so a call made once an engine exists still builds a proper
        // component. Until then the same object is returned, and repeated load() calls on it do
        // nothing.
        static AudioMgr* detached = new AudioMgr(); // never released, like the container
        detached->load();
        return *detached;
    }
    wm::SceneObject& pool = engine->createObject("AudioContainer");
    pool.setActive(true);
    engine->dontDestroyOnLoad(pool);
    AudioMgr& mgr = pool.addComponent<AudioMgr>();
    mgr.load();
    g_pool = pool;
    g_kept = mgr;
    return mgr;
}

wm::SceneObject* AudioMgr::AudioPool() {
    return g_pool.get();
}

// Builds the system once; further calls keep the existing one, along with its volumes and whatever
// is playing.
void AudioMgr::load() {
    if (!audio_) audio_ = std::make_unique<wm::AudioSystem>(loadContainer(), nullptr);
}

// Loads on demand, so a call that arrives before load(), such as one from the switch handler,
// still finds a system.
wm::AudioSystem& AudioMgr::audio() {
    load();
    return *audio_;
}

// Link to the settings record: the only readers and writers of its fields here.
bool AudioMgr::soundEnabled() {
    return PlayerSettingData::Instance().SoundState();
}
void AudioMgr::storeMusicVolume(float value) {
    PlayerSettingData::Instance().MusicVolume(value);
}
void AudioMgr::storeSoundVolume(float value) {
    PlayerSettingData::Instance().SoundVolume(value);
}

// The handler captures this, so the token must be kept for onDestroy(). It ignores the new state
// it is passed, because SetVolume() reads the switch from the record itself.
void AudioMgr::awake() {
    // The settings dialog flips the switch on the record; the volumes follow at once.
    _soundSwitchToken = PlayerSettingData::Instance().SoundStateChange.add([this](bool) { SetVolume(); });
}

// Without this the record would go on calling a handler whose component is gone.
void AudioMgr::onDestroy() {
    PlayerSettingData::Instance().SoundStateChange.remove(_soundSwitchToken);
}

// Unscaled time keeps the audio system moving when game time is slowed or stopped.
void AudioMgr::update() {
    audio().update(engine().clock().unscaledDeltaTime);
}

void AudioMgr::Init() {
    SetVolume();
    // Sounds are short and come at moments of play: their clips are read now, not at their first
    // play. The music track is long and starts here anyway.
    audio().preload(kSoundCategory);
}

// Changes the audio system alone and leaves the volumes stored in the record as they are.
void AudioMgr::SetVolume() {
    const float volume = soundEnabled() ? kVolumeOn : kVolumeOff;
    audio().setCategoryVolume(kMusicCategory, volume);
    audio().setCategoryVolume(kSoundCategory, volume);
}

// Being const, it cannot load the system, so it answers 0 until one exists. The value comes from
// the audio system, not from the record.
float AudioMgr::MusicVolume() const {
    return audio_ ? audio_->categoryVolume(kMusicCategory) : 0.0f;
}

// Applies the volume and stores it in the record, which SetVolume() does not do.
void AudioMgr::MusicVolume(float value) {
    audio().setCategoryVolume(kMusicCategory, value);
    storeMusicVolume(value);
}

float AudioMgr::SoundVolume() const {
    return audio_ ? audio_->categoryVolume(kSoundCategory) : 0.0f;
}

void AudioMgr::SoundVolume(float value) {
    audio().setCategoryVolume(kSoundCategory, value);
    storeSoundVolume(value);
}

void AudioMgr::PlaySound(SoundName sound) {
    PlaySound(soundNameText(sound), 1.0f);
}

// With the switch off the request is dropped rather than played silently, so turning the switch on
// later does not bring the sound back. A play() that answers 0 is not counted in soundsRequested_.
void AudioMgr::PlaySound(std::string_view audioId, float volume) {
    if (!soundEnabled()) return;
    if (audio().play(audioId, volume) != 0) ++soundsRequested_;
}

// An empty name is passed over without a word, while an unknown one is logged and nothing plays. A
// valid name goes on through the enum overload at full volume.
void AudioMgr::PlaySoundByName(const std::string& soundName) {
    if (soundName.empty()) return;
    const auto sound = soundNameFromText(soundName);
    if (!sound) {
        wm::log::error("AudioMgr: \"{}\" is not a SoundName", soundName);
        return;
    }
    PlaySound(*sound);
}

void AudioMgr::StopSound(SoundName sound) {
    if (soundEnabled()) audio().stop(soundNameText(sound));
}

void AudioMgr::StopSoundByName(const std::string& soundName) {
    if (soundName.empty()) return;
    const auto sound = soundNameFromText(soundName);
    if (!sound) {
        wm::log::error("AudioMgr: \"{}\" is not a SoundName", soundName);
        return;
    }
    StopSound(*sound);
}

// Does not look at the switch: with it off, the track starts under a category volume of
// kVolumeOff, and SetVolume() can make it heard later without a new request.
void AudioMgr::PlayMusic(MusicName music) {
    audio().playMusic(musicNameText(music), 1.0f);
}

// Treats names as PlaySoundByName() does, against the music names: empty is ignored, unknown is
// logged.
void AudioMgr::PlayMusicByName(const std::string& musicName) {
    if (musicName.empty()) return;
    const auto music = musicNameFromText(musicName);
    if (!music) {
        wm::log::error("AudioMgr: \"{}\" is not a MusicName", musicName);
        return;
    }
    PlayMusic(*music);
}

void AudioMgr::PauseSound() {
    if (soundEnabled()) audio().pauseCategory(kSoundCategory);
}

void AudioMgr::UnPauseSound() {
    if (soundEnabled()) audio().resumeCategory(kSoundCategory);
}

void AudioMgr::StopMusic() {
    audio().stopMusic();
}
void AudioMgr::PauseMusic() {
    audio().pauseMusic();
}
void AudioMgr::UnPauseMusic() {
    audio().resumeMusic();
}
// Goes straight to the audio system without asking the switch, unlike StopSound(); the same holds
// for PauseAll() and UnPauseAll().
void AudioMgr::StopAll() {
    audio().stopAll();
}
void AudioMgr::PauseAll() {
    audio().pauseAll();
}
void AudioMgr::UnPauseAll() {
    audio().resumeAll();
}

} // namespace wendmoor
