list(APPEND WM_PLATFORM_SOURCES src/platform/render/Material.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/more.cmake)
