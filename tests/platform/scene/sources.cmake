list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LifecycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HierarchyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldPoseCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeterminismTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameWorkTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentCastTest.cpp)
