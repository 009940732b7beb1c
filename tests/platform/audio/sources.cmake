list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WavFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioContainerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SilentAudioBackendTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioOutputTest.cpp)
# OpenALBackendTest.cpp joins the suite from src/platform/openal/openal.cmake when OpenAL is found.
