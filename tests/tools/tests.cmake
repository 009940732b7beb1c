# The tools' tests: their own program, since the level preview links the renderer's helpers.
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(wendmoor-tools-tests
  ${CMAKE_SOURCE_DIR}/tests/tools/LevelPreviewTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/gl/GoldenImage.cpp)
target_include_directories(wendmoor-tools-tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(wendmoor-tools-tests PRIVATE wm_preview GTest::gtest_main)
target_compile_definitions(wendmoor-tools-tests PRIVATE
  WM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  WM_BINARY_DIR="${CMAKE_BINARY_DIR}")
wm_set_warnings(wendmoor-tools-tests)
gtest_discover_tests(wendmoor-tools-tests DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
