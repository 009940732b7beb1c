list(APPEND WM_GAME_SOURCES
  src/camera/CameraComponents.cpp
  src/camera/CameraMgr.cpp
  src/camera/CameraPreset.cpp
  src/camera/CameraTransition.cpp)
