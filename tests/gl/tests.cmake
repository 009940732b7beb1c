# The renderer's tests: their own program, since only they (and windowed builds) link GL.
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(wendmoor-gl-tests
  ${CMAKE_SOURCE_DIR}/tests/gl/CameraMathTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/gl/DesktopMultisampleTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/gl/FontAtlasTest.cpp
  $<$<TARGET_EXISTS:wendmoor>:${CMAKE_SOURCE_DIR}/tests/gl/GalleryScreenshotTest.cpp>
  ${CMAKE_SOURCE_DIR}/tests/gl/GoldenImage.cpp
  ${CMAKE_SOURCE_DIR}/tests/gl/GoldenImageTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/gl/ImageTest.cpp
  $<$<TARGET_EXISTS:wendmoor>:${CMAKE_SOURCE_DIR}/tests/gl/FixedStepperTest.cpp>
  $<$<TARGET_EXISTS:wendmoor>:${CMAKE_SOURCE_DIR}/apps/desktop/GamePlayer.cpp>
  $<$<TARGET_EXISTS:wendmoor>:${CMAKE_SOURCE_DIR}/apps/desktop/HostOverlay.cpp>
  $<$<TARGET_EXISTS:wendmoor>:${CMAKE_SOURCE_DIR}/tests/gl/LevelScreenshotTest.cpp>
  $<$<TARGET_EXISTS:wendmoor>:${CMAKE_SOURCE_DIR}/tests/gl/DesktopReplayTest.cpp>
  $<$<TARGET_EXISTS:wendmoor>:${CMAKE_SOURCE_DIR}/apps/desktop/ReplayControl.cpp>
  ${CMAKE_SOURCE_DIR}/tests/gl/MouseTouchTest.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/MouseTouch.cpp
  ${CMAKE_SOURCE_DIR}/tests/gl/PrimitivesTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/gl/RendererTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/gl/SceneDrawListTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/gl/StageStripTest.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/StageStrip.cpp
  ${CMAKE_SOURCE_DIR}/tests/gl/FrameTimeGraphTest.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/FrameTimeGraph.cpp)
# The desktop app's mouse mapping and stage strip are tested here too (it has no test program of its own).
target_include_directories(wendmoor-gl-tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/apps)
target_link_libraries(wendmoor-gl-tests PRIVATE wm_gl GTest::gtest_main GTest::gmock)
target_compile_definitions(wendmoor-gl-tests PRIVATE
  WM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  WM_BINARY_DIR="${CMAKE_BINARY_DIR}")
wm_set_warnings(wendmoor-gl-tests)
gtest_discover_tests(wendmoor-gl-tests DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# Golden screenshots of real levels run the desktop app itself.
if(TARGET wendmoor)
  # The desktop loop's fixed stepping plays against the simulator's own session.
  target_link_libraries(wendmoor-gl-tests PRIVATE wendmoor_sim)
  target_include_directories(wendmoor-gl-tests PRIVATE ${CMAKE_SOURCE_DIR}/apps/sim)
  target_compile_definitions(wendmoor-gl-tests PRIVATE WM_DESKTOP_BIN="$<TARGET_FILE:wendmoor>")
  add_dependencies(wendmoor-gl-tests wendmoor wendmoor-sim)
endif()

# Smoke run of the whole desktop app with no display: a few frames written to a PNG.
# Exit code 77 means EGL could not make a context at all.
if(TARGET wendmoor)
  add_test(NAME desktop.screenshot
    COMMAND wendmoor --frames 3 --seed 1 --data-dir ${CMAKE_BINARY_DIR}/desktop-data
            --screenshot ${CMAKE_BINARY_DIR}/desktop-screenshot.png)
  set_tests_properties(desktop.screenshot PROPERTIES SKIP_RETURN_CODE 77)
endif()
