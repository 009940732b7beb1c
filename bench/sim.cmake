wm_add_bench(bench-sim ${CMAKE_CURRENT_LIST_DIR}/sim/SimBench.cpp)
target_link_libraries(bench-sim PRIVATE wendmoor_sim)
target_compile_definitions(bench-sim PRIVATE WM_BINARY_DIR="${CMAKE_BINARY_DIR}")
