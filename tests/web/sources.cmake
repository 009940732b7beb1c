# The web main's frame stepping is plain C++: tested natively with the rest.
list(APPEND WM_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameStepperTest.cpp ${CMAKE_SOURCE_DIR}/apps/web/FrameStepper.cpp)
