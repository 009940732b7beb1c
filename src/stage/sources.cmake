# The stage above the subsystems: the main scene's controller, the boot, the loading mask, the
# start scene and the registration of every content component.
list(APPEND WM_GAME_SOURCES
  src/stage/ContentChecks.cpp
  src/stage/GameBoot.cpp
  src/stage/GameMgr.cpp
  src/stage/LoadingMask.cpp
  src/stage/StageStep.cpp
  src/stage/StartSenceMgr.cpp)
