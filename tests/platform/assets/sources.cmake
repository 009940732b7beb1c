list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PrefabTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentValidationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonTextTest.cpp)
