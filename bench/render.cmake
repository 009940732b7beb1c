wm_add_bench(bench-render ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp)
