list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CanvasBatcherTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageMeshTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JoystickTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPrefabTest.cpp)
