list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimContentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransformCurveTest.cpp)
