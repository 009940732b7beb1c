# The web build's toolchain: Debian's emscripten (clang 14, libc++ 14) producing WebAssembly.
# Emscripten's own platform file does the work; ours finds it and sets what every target of the
# game shares. Libraries Debian ships only natively are built for the web by scripts/web-deps
# (see cmake/WebDependencies.cmake).
if(NOT WM_EMSCRIPTEN_ROOT)
  find_program(WM_EM_CONFIG em-config PATHS /usr/bin /usr/share/emscripten NO_CACHE)
  if(WM_EM_CONFIG)
    execute_process(COMMAND ${WM_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE WM_EMSCRIPTEN_ROOT
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT WM_EMSCRIPTEN_ROOT)
    set(WM_EMSCRIPTEN_ROOT /usr/share/emscripten)
  endif()
endif()
set(WM_EMSCRIPTEN_ROOT "${WM_EMSCRIPTEN_ROOT}" CACHE PATH "Emscripten's root folder")
if(NOT EXISTS "${WM_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten not found in ${WM_EMSCRIPTEN_ROOT} (run scripts/setup)")
endif()
include("${WM_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# The web toolchain's library has coroutines only under std::experimental (which clang 14
# calls deprecated; there is no other spelling in its library).
set(CMAKE_CXX_FLAGS_INIT "-DWM_EXPERIMENTAL_COROUTINES -Wno-deprecated-experimental-coroutine")

# Emscripten's optimiser runs on node with Debian's node modules (acorn); a node from elsewhere
# does not look in their folder by itself, so links see it named.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
