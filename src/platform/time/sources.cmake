list(APPEND WM_PLATFORM_SOURCES
  src/platform/time/FixedStepper.cpp
  src/platform/time/Scheduler.cpp
  src/platform/time/Intervals.cpp)
