list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CsvTablesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CSVFileToolTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DamagedRecordTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerSettingDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourcesMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableChecksTest.cpp)
