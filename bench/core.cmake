wm_add_bench(bench-frame ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp)
