# Build and tuning settings, device quality.
list(APPEND WM_GAME_SOURCES
  src/core/BuildSetting.cpp
  src/core/DeviceQualitySetting.cpp
  src/core/GameConfigData.cpp)
