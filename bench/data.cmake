wm_add_bench(bench-data ${CMAKE_CURRENT_LIST_DIR}/DataBench.cpp)
