list(APPEND WM_PLATFORM_SOURCES src/platform/random/Random.cpp)
