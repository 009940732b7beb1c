list(APPEND WM_PLATFORM_SOURCES
  src/platform/anim/AnimJson.cpp
  src/platform/anim/TransformCurve.cpp
  src/platform/anim/AnimationClip.cpp
  src/platform/anim/AnimatorController.cpp
  src/platform/anim/PoseBindings.cpp
  src/platform/anim/Animator.cpp
  src/platform/anim/AnimComponents.cpp
  src/platform/anim/PoseFollower.cpp)
