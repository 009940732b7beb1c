#pragma once
/// SettingDataParam: what the file "PlayerSettingData" holds, as one JSON object.

#include "core/DeviceQualityLevel.h"

namespace wendmoor {

struct SettingDataParam {
    /// Governs both the music and the sound categories.
    bool SoundOn = true;
    /// Stored; not read by the game.
    bool MusicOn = true;
    /// Vibration switch.
    bool ShakeOn = true;
    /// Stored; not read by the game.
    bool JoyStickOn = true;
    float SoundVolume = 100.0f;
    float MusicVolume = 100.0f;
    DeviceQualityLevel QualityLevel = DeviceQualityLevel::Null;

    template <class Self, class V> static void mapFields(Self& self, V& v) {
        v("SoundOn", self.SoundOn);
        v("MusicOn", self.MusicOn);
        v("ShakeOn", self.ShakeOn);
        v("JoyStickOn", self.JoyStickOn);
        v("SoundVolume", self.SoundVolume);
        v("MusicVolume", self.MusicVolume);
        v("QualityLevel", self.QualityLevel);
    }
};

} // namespace wendmoor
