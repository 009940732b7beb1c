# The OpenGL ES 3 renderer: a library of its own, linked only by windowed builds, GL tests and
# the GL benchmark. GLES and EGL come through pkg-config (no CMake target before 3.27); stb's
# image, image-write and truetype implementations come compiled in libstb.
pkg_check_modules(WMGLES REQUIRED IMPORTED_TARGET GLOBAL glesv2)
pkg_check_modules(WMEGL REQUIRED IMPORTED_TARGET GLOBAL egl)
pkg_check_modules(WMSTB REQUIRED IMPORTED_TARGET GLOBAL stb)

add_library(wm_gl STATIC
  ${CMAKE_SOURCE_DIR}/src/platform/gl/CameraMath.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/gl/CanvasRenderer.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/gl/FontAtlas.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/gl/Image.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/gl/OffscreenContext.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/gl/Primitives.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/gl/Renderer.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/gl/SceneDrawList.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/gl/ShaderProgram.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/gl/Shaders.cpp)
target_link_libraries(wm_gl PUBLIC wm_platform PRIVATE PkgConfig::WMGLES PkgConfig::WMEGL PkgConfig::WMSTB)
wm_set_warnings(wm_gl)

if(WM_BUILD_TESTS)
  include(${CMAKE_SOURCE_DIR}/tests/gl/tests.cmake)
endif()
