list(APPEND WM_GAME_SOURCES src/ui/panels/GameUIPanel.cpp)
