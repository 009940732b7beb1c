/*
 * Holds the player's switches, volumes and quality level as one record, loaded and repaired on
 * construction. Each setter changes its own field in memory, then writes the whole record out as
 * JSON.
 */
#include "data/PlayerSettingData.h"

#include "data/RecordRepair.h"

namespace wendmoor {

PlayerSettingData::PlayerSettingData() {
    Reload();
}

void PlayerSettingData::Reload() {
    settingData = OpenRecord<SettingDataParam>(kFileName, true, false, repairSettings);
}

void PlayerSettingData::SaveData() {
    SaveData(wm::json::toJsonText(settingData));
}

void PlayerSettingData::SoundState(bool value) {
    settingData.SoundOn = value;
    // The field is already set here, so a listener that reads SoundState() during the event gets
    // the new value.
    SoundStateChange.raise(value);
    SaveData();
}

void PlayerSettingData::MusicState(bool value) {
    settingData.MusicOn = value;
    SaveData();
}

void PlayerSettingData::ShakeState(bool value) {
    settingData.ShakeOn = value;
    SaveData();
}

void PlayerSettingData::JoyStickState(bool value) {
    settingData.JoyStickOn = value;
    JoyStickStateChange.raise(value);
    SaveData();
}

void PlayerSettingData::MusicVolume(float value) {
    settingData.MusicVolume = value;
    SaveData();
}

void PlayerSettingData::SoundVolume(float value) {
    settingData.SoundVolume = value;
    SaveData();
}

void PlayerSettingData::QualityLevel(DeviceQualityLevel value) {
    settingData.QualityLevel = value;
    SaveData();
}

} // namespace wendmoor
