wm_add_bench(bench-tween ${CMAKE_CURRENT_LIST_DIR}/tween/TweenBench.cpp)
