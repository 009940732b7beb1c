list(APPEND WM_GAME_SOURCES
  src/core/ContentChecks.cpp
  src/core/GameDataMgr.cpp
  src/core/ResourcesMgr.cpp)
