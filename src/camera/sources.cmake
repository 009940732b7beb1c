list(APPEND WM_GAME_SOURCES src/camera/CameraMgr.cpp)
