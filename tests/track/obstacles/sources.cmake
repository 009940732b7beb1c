list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BarrelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreatBuildingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovementModeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RocketTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplineMoverTest.cpp)
