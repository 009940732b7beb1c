# Obstacles, movers and roadside scenery of the level templates.
list(APPEND WM_GAME_SOURCES
  src/track/obstacles/Barrel.cpp
  src/track/obstacles/BreathEffectCtrl.cpp
  src/track/obstacles/ChunkCtrl.cpp
  src/track/obstacles/CreatBuilding.cpp
  src/track/obstacles/JumpTrigger.cpp
  src/track/obstacles/ObstacleComponents.cpp
  src/track/obstacles/ObstacleProbes.cpp
  src/track/obstacles/Rocket.cpp
  src/track/obstacles/RocketCtrl.cpp
  src/track/obstacles/RotateEffectCtrl.cpp
  src/track/obstacles/Roulette.cpp
  src/track/obstacles/SplineMover.cpp
  src/track/obstacles/Trampoline.cpp
  src/track/obstacles/TrapHoleCtrl.cpp)
