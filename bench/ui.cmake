# The interface canvas: building and batching a frame of 300 controls and 2,000 glyphs, and
# submitting it to the GL renderer offscreen.
wm_add_bench(bench-ui ${CMAKE_CURRENT_LIST_DIR}/ui/CanvasBench.cpp)
target_link_libraries(bench-ui PRIVATE wm_gl)
