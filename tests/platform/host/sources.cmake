list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HostBridgeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingHostTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostThreadingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevelopmentHostTest.cpp)
