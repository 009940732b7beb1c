# Renderer frame time on Mesa's software rasteriser, offscreen (links the GL library).
wm_add_bench(bench-gl ${CMAKE_CURRENT_LIST_DIR}/gl/RenderBench.cpp)
target_link_libraries(bench-gl PRIVATE wm_gl)
