list(APPEND WM_GAME_SOURCES
  src/player/AnimatorMgr.cpp
  src/player/AttackParticleMgr.cpp
  src/player/CharSlotCtrl.cpp
  src/player/GroundCheck.cpp
  src/player/JoyMove.cpp
  src/player/PlayerComponents.cpp
  src/player/PlayerCtrl.cpp
  src/player/PlayerInput.cpp
  src/player/PlayerMovementCtrl.cpp
)
