# The level preview: every level template drawn from above into a PNG (docs/levels/), from the
# same content the game loads. It paints in software and writes PNGs through the renderer's
# image helpers and font atlas, so it needs wm_gl.
if(TARGET wm_gl)
  find_package(CLI11 REQUIRED)
  add_library(wm_preview STATIC
    ${CMAKE_SOURCE_DIR}/tools/preview/Canvas.cpp
    ${CMAKE_SOURCE_DIR}/tools/preview/LevelPlan.cpp
    ${CMAKE_SOURCE_DIR}/tools/preview/LevelPreview.cpp
    ${CMAKE_SOURCE_DIR}/tools/preview/TemplatePreview.cpp)
  target_include_directories(wm_preview PUBLIC ${CMAKE_SOURCE_DIR}/tools/preview)
  target_link_libraries(wm_preview PUBLIC wm_game wm_gl)
  wm_set_warnings(wm_preview)

  add_executable(wm-level-preview ${CMAKE_SOURCE_DIR}/tools/preview/main.cpp)
  target_link_libraries(wm-level-preview PRIVATE wm_preview CLI11::CLI11)
  target_compile_definitions(wm-level-preview PRIVATE WM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  wm_set_warnings(wm-level-preview)

  if(WM_BUILD_TESTS AND EXISTS ${CMAKE_SOURCE_DIR}/tests/tools/tests.cmake)
    include(${CMAKE_SOURCE_DIR}/tests/tools/tests.cmake)
  endif()
endif()
