list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ElementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelBuilderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PickupsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartAndFinishTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackRegistrationTest.cpp)
