list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MeshTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RendererTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraRigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderComponentsTest.cpp)
