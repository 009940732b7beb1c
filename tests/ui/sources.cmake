list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PanelManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelTweenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenHelpersTest.cpp)
