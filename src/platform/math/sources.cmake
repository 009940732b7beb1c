list(APPEND WM_PLATFORM_SOURCES src/platform/math/Math.cpp)
