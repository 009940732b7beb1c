list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SplineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplineFollowerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoadMeshTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplineComponentsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoadColliderTest.cpp)
