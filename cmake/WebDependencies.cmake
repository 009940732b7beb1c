# The web build's dependencies: scripts/web-deps builds Bullet, nettle and fmt from Debian's
# source packages (the natively installed versions) into <build>/deps once, and lays out the
# header-only packages and stb beside them. The rest of Dependencies.cmake then finds them there
# through pkg-config and CMake's package search, exactly as the native build finds Debian's.
set(WM_WEB_DEPS ${CMAKE_BINARY_DIR}/deps)
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-deps ${WM_WEB_DEPS} RESULT_VARIABLE wm_deps_result)
if(NOT wm_deps_result EQUAL 0)
  message(FATAL_ERROR "scripts/web-deps failed: the web build's libraries are missing")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${WM_WEB_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} ${WM_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Emscripten's OpenAL (a library of its own in JavaScript) has no CMake target: one of the same
# name as CMake's, headers as <al.h>.
if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
  set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${EMSCRIPTEN_SYSROOT}/include/AL
    INTERFACE_LINK_LIBRARIES -lopenal)
endif()
