# The level builder's and the pickups' rules: small functions of state in, state out.
list(APPEND WM_GAME_SOURCES
  src/track/PickupRules.cpp
  src/track/TrackRules.cpp)
# The track's scene components list their own files.
include(${CMAKE_CURRENT_LIST_DIR}/components.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/obstacles/sources.cmake)
