# The balance report is plain Python: its test runs with the suite.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME tools.balance_report
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/test_balance_report.py)
