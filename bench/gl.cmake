# Renderer frame time on Mesa's software rasteriser, offscreen (links the GL library), and the
# scene side of a frame: the content's mid-run level and one built in code, drawn through the
# scene draw list; and a frame of the game itself as the desktop app plays and draws it.
set(WM_GL_BENCH_SOURCES ${CMAKE_CURRENT_LIST_DIR}/gl/RenderBench.cpp ${CMAKE_CURRENT_LIST_DIR}/gl/SceneBench.cpp)
if(TARGET wendmoor_sim)
  list(APPEND WM_GL_BENCH_SOURCES ${CMAKE_CURRENT_LIST_DIR}/gl/PlayedBench.cpp
       ${CMAKE_SOURCE_DIR}/apps/desktop/GamePlayer.cpp ${CMAKE_SOURCE_DIR}/apps/desktop/HostOverlay.cpp
  ${CMAKE_SOURCE_DIR}/apps/desktop/StageStrip.cpp)
endif()
wm_add_bench(bench-gl ${WM_GL_BENCH_SOURCES})
target_link_libraries(bench-gl PRIVATE wm_gl $<TARGET_NAME_IF_EXISTS:wendmoor_sim>)
target_include_directories(bench-gl PRIVATE ${CMAKE_SOURCE_DIR}/apps)
