list(APPEND WM_GAME_SOURCES src/core/GameMgr.cpp src/core/LoadingMask.cpp src/core/StartSenceMgr.cpp src/core/GameBoot.cpp)
