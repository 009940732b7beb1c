# Generated content must match its sources: regenerating may change nothing.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME content.generated_up_to_date
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/contentgen/generate.py --check)
list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BrokenContentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneratedLevelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneratedModelTest.cpp)
add_test(NAME content.generator
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/test_contentgen.py)
