# What the subsystems stand on: singleton bases, the run state, the stage and move enums.
list(APPEND WM_GAME_SOURCES
  src/core/GameDataMgr.cpp
  src/core/GameVersion.cpp)
