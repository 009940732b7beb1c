list(APPEND WM_GAME_SOURCES
  src/audio/SoundName.cpp
  src/audio/MusicName.cpp
  src/audio/AudioMgr.cpp)
