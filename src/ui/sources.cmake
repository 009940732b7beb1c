list(APPEND WM_GAME_SOURCES src/ui/UIMgr.cpp)
