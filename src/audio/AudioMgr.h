#pragma once
/// AudioMgr: music and sounds by name, switched by the sound setting. Until the audio toolkit
/// lands this keeps the calls and plays nothing.

#include "audio/MusicName.h"
#include "audio/SoundName.h"

#include <string>

namespace wendmoor {

class AudioMgr {
public:
    /// The one manager (it survives scene loads).
    static AudioMgr& Instance();

    /// Main-scene initialisation: applies the sound switch to the category volumes.
    void Init();
    void PlaySound(SoundName sound);
    void PlayMusic(MusicName music);

    /// Sounds requested since start (the simulator and tests read it).
    int soundsRequested() const { return soundsRequested_; }

private:
    int soundsRequested_ = 0;
};

} // namespace wendmoor
