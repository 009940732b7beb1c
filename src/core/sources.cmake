list(APPEND WM_GAME_SOURCES src/core/GameVersion.cpp)
# The groups of the core folder list their own files.
include(${CMAKE_CURRENT_LIST_DIR}/settings.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/loading.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/flow.cmake OPTIONAL)
