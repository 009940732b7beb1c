list(APPEND WM_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PanelRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomeRulesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CompanyInfoTest.cpp)
