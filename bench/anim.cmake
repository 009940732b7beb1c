wm_add_bench(bench-anim ${CMAKE_CURRENT_LIST_DIR}/anim/AnimBench.cpp)
