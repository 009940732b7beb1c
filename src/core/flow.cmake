list(APPEND WM_GAME_SOURCES src/core/GameMgr.cpp src/core/LoadingMask.cpp)
