wm_add_bench(bench-physics ${CMAKE_CURRENT_LIST_DIR}/physics/PhysicsBench.cpp)
