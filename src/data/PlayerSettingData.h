#pragma once
/// PlayerSettingData: the saved player settings (file "PlayerSettingData" in the data folder,
/// plain JSON): sound, music, vibration and joystick switches, volumes and the device quality
/// level. Created with defaults on first use; every setter rewrites the whole file.

#include "data/IJsonData.h"
#include "data/SettingDataParam.h"
#include "platform/scene/Event.h"

namespace wendmoor {

class PlayerSettingData : public IJsonData<PlayerSettingData> {
public:
    static constexpr const char* kFileName = "PlayerSettingData";

    PlayerSettingData();
    /// Reads the file again (tests, and a data folder that changed under a running app).
    void Reload();

    SettingDataParam settingData;

    /// Raised by JoyStickState(value).
    wm::Event<bool> JoyStickStateChange;
    /// Raised by SoundState(value) before the save: the audio manager sets its category volumes
    /// at once.
    wm::Event<bool> SoundStateChange;

    bool SoundState() const { return settingData.SoundOn; }
    void SoundState(bool value);
    bool MusicState() const { return settingData.MusicOn; }
    void MusicState(bool value);
    bool ShakeState() const { return settingData.ShakeOn; }
    void ShakeState(bool value);
    bool JoyStickState() const { return settingData.JoyStickOn; }
    void JoyStickState(bool value);
    float MusicVolume() const { return settingData.MusicVolume; }
    void MusicVolume(float value);
    float SoundVolume() const { return settingData.SoundVolume; }
    void SoundVolume(float value);
    DeviceQualityLevel QualityLevel() const { return settingData.QualityLevel; }
    void QualityLevel(DeviceQualityLevel value);

private:
    using JsonDataBase::SaveData;
    void SaveData();
};

} // namespace wendmoor
