# Interface pieces driven straight by touches: the on-screen joystick and the pointer test.
list(APPEND WM_PLATFORM_SOURCES
  src/platform/ui/EventSystem.cpp
  src/platform/ui/Joystick.cpp
  src/platform/ui/UiComponents.cpp)
