# The player's gameplay rules: small step functions of state in, state out.
list(APPEND WM_GAME_SOURCES
  src/player/MovementRules.cpp
  src/player/PlayerRules.cpp)
# The player's scene components list their own files.
include(${CMAKE_CURRENT_LIST_DIR}/components.cmake)
