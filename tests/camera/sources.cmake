list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CameraStepsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraReloadTest.cpp)
