list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenRotationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenSequenceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakePunchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicTweenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenGroupTest.cpp)
