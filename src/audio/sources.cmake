list(APPEND WM_GAME_SOURCES src/audio/AudioMgr.cpp)
