list(APPEND WM_PLATFORM_SOURCES src/platform/system/SystemInfo.cpp src/platform/system/Memory.cpp)
