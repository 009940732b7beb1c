#pragma once
/// AudioMgr: the game's one entry to the audio toolkit. It lives on the persistent object
/// "AudioContainer", owns the toolkit configured by the resource "Audio/AudioContainer",
/// maps SoundName and MusicName to item names, applies the sound switch of the settings to the
/// category volumes and plays, stops, pauses and resumes by item, category or everything.
/// Main thread only.

#include "audio/MusicName.h"
#include "audio/SoundName.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace wm {
class SceneObject;
}

namespace wendmoor {

class AudioMgr : public wm::Component {
public:
    /// Category names of the container.
    static constexpr const char* kMusicCategory = "Music";
    static constexpr const char* kSoundCategory = "Sound";
    /// Category volumes for the sound switch on and off (the toolkit's 0…100 scale).
    static constexpr float kVolumeOn = 100.0f;
    static constexpr float kVolumeOff = 0.01f;

    /// The kept manager. The first call (and the first after its object died) creates the
    /// object "AudioContainer", marks it to survive scene loads and adds the manager, which
    /// loads "Audio/AudioContainer". With no engine running it is a manager on no object.
    static AudioMgr& Instance();
    /// The container object of the kept manager (nullptr before the first Instance call).
    static wm::SceneObject* AudioPool();

    /// Main-scene initialisation: SetVolume.
    void Init();
    /// Both categories to 100 with the sound switch on, to 0.01 with it off.
    void SetVolume();

    /// The category volumes; setting one also stores it in the settings record.
    float MusicVolume() const;
    void MusicVolume(float value);
    float SoundVolume() const;
    void SoundVolume(float value);

    void PlaySound(SoundName sound);
    /// Plays the item once from its start with `volume` as its volume factor, when the sound
    /// switch is on; with it off nothing starts.
    void PlaySound(std::string_view audioId, float volume = 1);
    /// "" does nothing; a text that names no SoundName member is logged and ignored.
    void PlaySoundByName(const std::string& soundName);
    /// Stops every playing instance of the item (only with the sound switch on).
    void StopSound(SoundName sound);
    void StopSoundByName(const std::string& soundName);

    /// Plays the item as the music track, replacing the current one. Not gated by the switch:
    /// the muted category volume silences it.
    void PlayMusic(MusicName music);
    void PlayMusicByName(const std::string& musicName);

    /// Pause or resume the category "Sound" (only with the sound switch on).
    void PauseSound();
    void UnPauseSound();
    void StopMusic();
    void PauseMusic();
    void UnPauseMusic();
    void StopAll();
    void PauseAll();
    void UnPauseAll();

    /// The toolkit (tests and the simulator read what plays through it).
    wm::AudioSystem& audio();
    /// Sounds started through PlaySound since start.
    int soundsRequested() const { return soundsRequested_; }

    /// The fields of the player's settings record this manager reads and writes, held here
    /// until it is linked to the record itself.
    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    wm::EventToken _soundSwitchToken = 0;
    /// The settings record's sound switch and volume fields.
    static bool soundEnabled();
    static void storeMusicVolume(float value);
    static void storeSoundVolume(float value);
    void load();

    std::unique_ptr<wm::AudioSystem> audio_;
    int soundsRequested_ = 0;
};

} // namespace wendmoor
