list(APPEND WM_GAME_SOURCES
  src/host/AdVodmData.cpp
  src/host/ADInterface.cpp
  src/host/AdEventInterface.cpp
  src/host/AdManager.cpp
  src/host/CollectInfoEvent.cpp
  src/host/PlatformSetting.cpp
  src/host/Vibration.cpp
  src/host/DeviceTool.cpp
  src/host/Util.cpp
  src/host/HostAdProtocol.cpp)
