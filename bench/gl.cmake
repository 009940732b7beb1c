# Renderer frame time on Mesa's software rasteriser, offscreen (links the GL library), and the
# scene side of a frame: the content's mid-run level and one built in code, drawn through the
# scene draw list.
wm_add_bench(bench-gl ${CMAKE_CURRENT_LIST_DIR}/gl/RenderBench.cpp ${CMAKE_CURRENT_LIST_DIR}/gl/SceneBench.cpp)
target_link_libraries(bench-gl PRIVATE wm_gl)
