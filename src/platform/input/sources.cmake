list(APPEND WM_PLATFORM_SOURCES src/platform/input/Input.cpp)
