list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameDataMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonoSingletonBaseTest.cpp)
