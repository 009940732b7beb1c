list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GrowthRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DamageRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovementRulesTest.cpp)
