list(APPEND WM_PLATFORM_SOURCES
  src/platform/audio/WavFile.cpp
  src/platform/audio/SilentAudioBackend.cpp
  src/platform/audio/AudioContainer.cpp
  src/platform/audio/AudioOutput.cpp
  src/platform/audio/AudioSystem.cpp)
