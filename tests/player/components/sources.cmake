list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharSlotCtrlTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerCtrlTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerMovementCtrlTest.cpp)
