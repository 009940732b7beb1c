# The audio device backend, linked only by windowed builds (the simulator and the tests of the
# game play into the silent backend).
find_package(OpenAL)
if(OpenAL_FOUND OR OPENAL_FOUND)
  add_library(wm_openal STATIC ${CMAKE_SOURCE_DIR}/src/platform/openal/OpenALBackend.cpp)
  target_link_libraries(wm_openal PUBLIC wm_platform PRIVATE OpenAL::OpenAL)
  wm_set_warnings(wm_openal)
  if(TARGET wendmoor-tests)
    target_sources(wendmoor-tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/audio/OpenALBackendTest.cpp)
    target_link_libraries(wendmoor-tests PRIVATE wm_openal)
  endif()
else()
  message(STATUS "OpenAL not found: no audio device backend (wm_openal) is built")
endif()

# The same tests again on OpenAL's silent "null" device, so the device path runs without a
# sound card.
if(TARGET wm_openal AND TARGET wendmoor-tests)
  add_test(NAME OpenALBackend.OnTheNullDevice COMMAND wendmoor-tests --gtest_filter=OpenALBackend.*)
  set_tests_properties(OpenALBackend.OnTheNullDevice PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
endif()
