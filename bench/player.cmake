wm_add_bench(bench-player ${CMAKE_CURRENT_LIST_DIR}/player/PlayerBench.cpp)
