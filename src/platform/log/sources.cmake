list(APPEND WM_PLATFORM_SOURCES src/platform/log/Log.cpp)
