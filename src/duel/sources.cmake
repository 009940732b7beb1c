# The duel's rules: small step functions of state in, state out.
list(APPEND WM_GAME_SOURCES
  src/duel/DuelRules.cpp
  src/duel/RagdollChecks.cpp)
# The duel's scene components list their own files.
include(${CMAKE_CURRENT_LIST_DIR}/components.cmake)
