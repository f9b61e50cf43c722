# Writes one add_test per test function of the Qt Test binary TEST_EXE into OUT.
execute_process(COMMAND "${TEST_EXE}" -functions
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXE} -functions failed (${status}): ${errors}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listing}")
set(tests "")
foreach(function IN LISTS functions)
  string(REPLACE "()" "" function "${function}")
  set(test "${TEST_NAME}.${function}")
  string(APPEND tests
    "add_test([==[${test}]==] [==[${TEST_EXE}]==] [==[${function}]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${TIMEOUT})\n")
endforeach()
file(WRITE "${OUT}" "${tests}")
