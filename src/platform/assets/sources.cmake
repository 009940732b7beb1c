list(APPEND WM_PLATFORM_SOURCES src/platform/assets/AssetDatabase.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/loader.cmake OPTIONAL)
