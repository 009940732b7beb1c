#pragma once
/// AudioSystem: the audio toolkit. Plays the named items of an AudioContainer into a backend,
/// keeps one music track, and stops, pauses and resumes by item, by category or everything.
/// A voice's gain is item volume × the caller's factor × category volume / 100, and follows
/// later category volume changes. Clips are loaded on first use and kept.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioContainer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class AudioSystem {
public:
    /// Supplies the clip of a clip key; the default reads WAV files from the clip folders.
    using ClipSource = std::function<std::optional<AudioClip>(std::string_view clipKey)>;

    AudioSystem(AudioContainer container, std::shared_ptr<AudioBackend> backend, ClipSource source = {});
    /// Stops every voice it started.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    const AudioContainer& container() const { return container_; }
    AudioBackend& backend() { return *backend_; }

    /// Starts the item from its beginning, alongside any instances already playing (looping
    /// when the item loops). 0 when the item is unknown or its clip cannot be loaded (logged).
    VoiceId play(std::string_view item, float volumeFactor = 1);
    /// Starts the item as the music track, stopping the previous track first.
    VoiceId playMusic(std::string_view item, float volumeFactor = 1);

    void stop(std::string_view item);
    void pause(std::string_view item);
    void resume(std::string_view item);
    void stopCategory(std::string_view category);
    void pauseCategory(std::string_view category);
    void resumeCategory(std::string_view category);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void stopAll();
    void pauseAll();
    void resumeAll();

    /// Sets a category's volume, clamped to 0…100, and applies it to its playing voices.
    /// False (logged) for an unknown category.
    bool setCategoryVolume(std::string_view category, float volume);
    /// The category's volume; 0 for an unknown category.
    float categoryVolume(std::string_view category) const;

    /// Instances of the item still playing (paused ones included).
    int playingCount(std::string_view item) const;
    bool isPlaying(std::string_view item) const { return playingCount(item) > 0; }
    /// The item of the current music track, empty when none plays.
    std::string musicItem() const;
    VoiceId musicVoice() const;

    /// Once per frame with the real time elapsed: advances the backend and forgets finished voices.
    void update(float realDeltaSeconds);
    /// Loads the clip of every item of the category now (a clip that cannot be loaded is logged
    /// now, and not tried again), so that a first play reads no file.
    void preload(std::string_view category);

    /// Voices that can play at once before the list of them grows.
    static constexpr std::size_t kReservedVoices = 32;

private:
    struct Voice {
        VoiceId id;
        std::size_t item;
        float factor;
        bool music;
    };
    struct LoadedClip {
        std::string key;
        ClipId id; // 0 when loading failed (not tried again)
    };

    std::optional<std::size_t> itemIndex(std::string_view name, const char* action) const;
    ClipId clipFor(const AudioItemDef& item);
    float gainOf(const Voice& v) const;
    VoiceId start(std::size_t item, float factor, bool music);
    void forEach(const std::function<bool(const Voice&)>& match, const std::function<void(VoiceId)>& act);
    void stopWhere(const std::function<bool(const Voice&)>& match);
    void forgetFinished();
    bool inCategory(const Voice& v, std::string_view category) const {
        return container_.items[v.item].category == category;
    }

    AudioContainer container_;
    std::shared_ptr<AudioBackend> backend_;
    ClipSource source_;
    std::vector<float> categoryVolumes_; // parallel to container_.categories
    std::vector<LoadedClip> clips_;
    std::vector<Voice> voices_;
};

} // namespace wm
