list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdParamsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ADInterfaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformSettingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CollectInfoEventTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceServicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostThreadingGameTest.cpp)
