# The test levels are generated: regenerating them may change nothing.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME content.test_levels_up_to_date
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/testlevels/generate.py --check)
list(APPEND WM_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ObstacleLevelTest.cpp)
