list(APPEND WM_GAME_SOURCES
  src/duel/EnemyCtrl.cpp
)
