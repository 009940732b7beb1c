list(APPEND WM_PLATFORM_SOURCES
  src/platform/tween/Ease.cpp
  src/platform/tween/ShakeMotion.cpp
  src/platform/tween/TweenGroup.cpp
  src/platform/tween/TweenPool.cpp
  src/platform/tween/TweenTargets.cpp
  src/platform/tween/TweenPlayer.cpp
  src/platform/tween/BasicTweenHandle.cpp
  src/platform/tween/SequenceHandle.cpp
  src/platform/tween/TweenService.cpp)
