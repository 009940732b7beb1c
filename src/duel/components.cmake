list(APPEND WM_GAME_SOURCES
  src/duel/AnimatorEventMgr.cpp
  src/duel/DuelComponents.cpp
  src/duel/EnemyCtrl.cpp
)
