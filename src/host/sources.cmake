list(APPEND WM_GAME_SOURCES
  src/host/AdManager.cpp
  src/host/CollectInfoEvent.cpp
  src/host/PlatformSetting.cpp)
